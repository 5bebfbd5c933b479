#pragma once
// The end of the installer when the folders on the computer cannot be worked with.

#include <string>

namespace installer {

// Shows text in Notice1, or in silent mode 2 writes silentText to the silent error
// file instead; sets the exit code and ends the installer.
[[noreturn]] void EndWithFolderError(const std::string& text, const std::string& silentText, int exitCode);

}  // namespace installer
