/*
 * Defines the installer-wide values with their reset, and pauses and resumes the fade timer.
 */
#include "installer/run/InstallerGlobals.h"

namespace installer {

WindowsVersionValues OsInfo;
SystemFolderValues Folders;
InstallerGlobals Globals;

void ResetInstallerGlobals() {
    OsInfo = {};
    Folders = {};
    Globals = {};
}

// True only when a running timer was stopped, which tells the caller whether to resume it.
bool StopFadeTimer() {
    if (Globals.FadeTimer == nullptr || !Globals.FadeTimer->IsRunning()) return false;
    Globals.FadeTimer->SetRunning(false);
    return true;
}

void StartFadeTimer() {
    if (Globals.FadeTimer != nullptr) Globals.FadeTimer->SetRunning(true);
}

}  // namespace installer
