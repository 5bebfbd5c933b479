#pragma once
// The uninstall entry: the key NAME + VERSION under the uninstall key of the install
// root (HKEY_LOCAL_MACHINE for all users, HKEY_CURRENT_USER for the current user).

#include <string>

namespace installer {

inline constexpr const char* kUninstallKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL";

// Writes the entry when uninstall support is on; its DELETEKEY undo line is recorded,
// and kept in the run's journal, before the key is made. The uninstaller's path is
// quoted in UninstallString (it may hold blanks).
void WriteUninstallEntry();

// Ends the installer with exit code 12 when the entry exists ("/CLEAR" deletes it in
// both views first).
void CheckAlreadyInstalled();

}  // namespace installer
