/*
 * Tells whether there is a connection and starts the default browser on an address.
 * GetConnectionState asks InternetGetConnectedState first and IsNetworkAlive only when that says
 * no. OpenUrlWithBrowser finds the browser through a scratch .html file and keeps its path in
 * DefaultBrowser, which each lookup overwrites.
 */
#include "installer/common/WebAddress.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"
#include "win32/Window.h"

namespace installer {

std::string DefaultBrowser;

bool GetConnectionState(std::string& text) {
    text.clear();
    DWORD flags = 0;
    if (InternetGetConnectedState(&flags, 0)) {
        // Several flags can be set together and the first match names the state: LAN with proxy
        // reads "LAN".
        if (flags & INTERNET_CONNECTION_OFFLINE)
            text = "Offline";
        else if (flags & INTERNET_CONNECTION_LAN)
            text = "LAN";
        else if (flags & INTERNET_CONNECTION_MODEM)
            text = "Modem";
        else if (flags & INTERNET_CONNECTION_PROXY)
            text = "Proxy";
        return true;
    }
    text = "Offline";
    DWORD alive = 0;
    if (!IsNetworkAlive(&alive)) return false;
    if (alive & NETWORK_ALIVE_LAN)
        text = "LAN";
    else if (alive & (NETWORK_ALIVE_WAN | NETWORK_ALIVE_AOL))
        text = "Modem";
    return true;
}

void OpenUrlWithBrowser(const std::string& address, const std::string& scratchFolder, bool onlineOnly) {
    std::string state;
    // The text is tested too, since a true result can come with "Offline".
    if (onlineOnly && (!GetConnectionState(state) || state == "Offline")) return;
    const std::string scratch = scratchFolder + "\\qormiurpa.html";
    // FindExecutable goes by an existing file, so the scratch file is written before the lookup
    // and deleted after it.
    WriteWholeFile(scratch, "<HTML>\r\n");
    char browser[MAX_PATH] = {};
    FindExecutable(scratch.c_str(), nullptr, browser);
    DeleteFiles(scratch);
    DefaultBrowser = browser;
    if (Trim(DefaultBrowser).empty()) return;
    // The address is the browser's one argument, whatever it holds.
    std::string line = "\"" + DefaultBrowser + "\" \"" + address + "\"";
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        // Closing these handles leaves the browser running.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

}  // namespace installer
