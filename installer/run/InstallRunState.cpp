#include "installer/run/InstallRunState.h"

#include "installer/common/CreateFolder.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/RestorePoint.h"
#include "installer/run/FileBackups.h"

namespace installer {

InstallRunValues RunState;

void ResetInstallRunState() {
    RunState = {};
    InstallRecords = {};
    FolderCreation = {};
    ResetFileList();
    ResetFileBackups();
    RestorePointSequence = 0;
    MadeRestorePoint = 0;
}

}  // namespace installer
