/*
 * Defines the installer-wide values, puts them back to their start for tests, and pauses or
 * resumes the fade timer through a pointer that may be null.
 */
#include "installer/common/InstallerGlobals.h"

#include "installer/common/ClearedEntries.h"
#include "installer/common/RegistryHelpers.h"

#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/RunHelperFolder.h"

namespace installer {

WindowsVersionValues OsInfo;
SystemFolderValues Folders;
InstallerGlobals Globals;

void ResetInstallerGlobals() {
    DeleteRunHelperFolder();
    OsInfo = {};
    Folders = {};
    Globals = {};
    // Closes the handle only; the log file stays on disk.
    CloseLogFile();
    InstallLogFiles = {};
    Impersonation = {};
    RegistryValue = {};
    RegistryStatus = {};
    ForgetClearedEntries();
}

bool StopFadeTimer() {
    // False also when the timer was already stopped, so a caller can restart only what it stopped.
    if (Globals.FadeTimer == nullptr || !Globals.FadeTimer->IsRunning()) return false;
    Globals.FadeTimer->SetRunning(false);
    return true;
}

void StartFadeTimer() {
    if (Globals.FadeTimer != nullptr) Globals.FadeTimer->SetRunning(true);
}

}  // namespace installer
