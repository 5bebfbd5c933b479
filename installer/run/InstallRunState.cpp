/*
 * Keeps the run's shared RunState and tells the two kinds of run over an old version apart: both
 * need EffectiveType "Patch", and Setup.InstallType then decides between patch and upgrade.
 */
#include "installer/run/InstallRunState.h"

#include "installer/common/CreateFolder.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/RestorePoint.h"
#include "installer/run/FileBackups.h"
#include "installer/run/SourceWalks.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

InstallRunValues RunState;

bool PatchRun() { return RunState.EffectiveType == "Patch" && Setup.InstallType == "Patch"; }
bool UpgradeRun() { return RunState.EffectiveType == "Patch" && Setup.InstallType != "Patch"; }

void ResetInstallRunState() {
    // Brings back the in-class defaults too, so ShowProgressBar becomes true again.
    RunState = {};
    InstallRecords = {};
    FolderCreation = {};
    ResetFileList();
    ResetFileBackups();
    ForgetSourceWalks();
    RestorePointSequence = 0;
    MadeRestorePoint = 0;
}

}  // namespace installer
