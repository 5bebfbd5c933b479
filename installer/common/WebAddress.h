#pragma once
// Whether the computer is online, and opening a web address in the default browser.

#include <string>

namespace installer {

extern std::string DefaultBrowser;  // the browser found last

// True when online; text: "LAN", "Modem", "Proxy" or "Offline" (or unchanged).
bool GetConnectionState(std::string& text);

// Starts the default browser with the address (no shell reads it); with onlineOnly
// nothing happens offline. scratchFolder takes a moment's .html file for the lookup.
void OpenUrlWithBrowser(const std::string& address, const std::string& scratchFolder, bool onlineOnly);

}  // namespace installer
