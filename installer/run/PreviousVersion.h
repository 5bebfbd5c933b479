#pragma once
// Earlier installations of the program, found through their uninstall entries: the
// setup definition's upgrade and patch candidates, in order.

#include <string>

#include "win32/Registry.h"

namespace installer {

// The candidate entry's program folder (its uninstall definition file's folder), or
// empty. Sets OldUninstallCommand, OldUninstallerPath and OldUninstallDataFile from
// its UninstallString, quoted or not.
std::string FindOldUninstallFile(const std::string& candidate, HKEY root);

// Fills the previous-installation state of RunState. An all-users install looks only
// under HKEY_LOCAL_MACHINE (a candidate found only under HKEY_CURRENT_USER, which any
// user can write, is logged and skipped); a current-user install under
// HKEY_CURRENT_USER, or HKEY_LOCAL_MACHINE in other mode.
void FindPreviousVersion(bool otherMode);

// True when a current-user install (InstallMode 2) is possible.
bool CanInstallAsNonAdmin();

}  // namespace installer
