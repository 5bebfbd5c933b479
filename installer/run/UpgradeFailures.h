#pragma once
// How a failed upgrade ends the installer. Once files were saved they go back to their
// original places first (the reversal); then the run is rolled back (the folder it
// made, its restore point) and the installer ends with the upgrade's exit code.

#include "installer/common/VbError.h"

namespace installer {

// Exit 8: the old version's uninstall definition file cannot be read.
[[noreturn]] void EndOldUninstallDataUnreadable();
// Exit 9: the old uninstaller could not be started or returned 2.
[[noreturn]] void EndOldVersionNotRemoved();
// Exit 10: the old uninstaller's working copy kept its mutex beyond the time limit.
[[noreturn]] void EndOldUninstallerHung();
// Exit 13: the old version's registry lines cannot be read.
[[noreturn]] void EndOldRegistryUnreadable(const VbError& error);

}  // namespace installer
