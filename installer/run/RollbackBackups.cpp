// The rollback's backup steps: the files the run replaced come back from its backup
// folders. A target in use is replaced by its backup at the next restart; the backup
// and its folders stay until then.
#include <string>
#include <vector>

#include "installer/common/InstallFormState.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/run/BackupRestore.h"
#include "installer/run/FileBackups.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RollbackSteps.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

void ReplaceAtRestart(const std::string& backup, const std::string& target) {
    MoveFileEx(backup.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
    RollbackLeftWorkToRestart = true;
}

bool Listed(const std::vector<std::string>& files, const std::string& path) {
    for (const std::string& file : files)
        if (UCase(file) == UCase(path)) return true;
    return false;
}

// A backed-up file the run did not get to remove (a failure or a file in use came first).
bool NeverReplaced(const std::string& target) { return !Listed(InstallRecords.ReplacedFiles, target); }
bool RegistrationTaken(const std::string& target) { return Listed(InstallRecords.UnregisteredFiles, target); }

struct Areas {
    std::string area;
    std::string folder;
};

Areas AreasOf(const char* name, std::int16_t number) {
    const std::string area = Install.ProgramPath + "\\" + name;
    return {area, area + "\\" + std::to_string(number)};
}

}  // namespace

void RollBackSystemBackups() {
    // A rollback inside the copy step: the run's indexes are open, and no one could
    // delete them.
    ResetFileBackups();
    if (RunState.SystemBackupNumber == 0) return;
    const Areas backups = AreasOf("SystemFileBackups", RunState.SystemBackupNumber);
    RunState.SystemBackupNumber = 0;
    RunState.SystemBackupCount = 0;
    const BackupRestoreSite site{
        Folders.SystemFolder, nullptr,
        [](const std::string& backup, const std::string& target, bool) { ReplaceAtRestart(backup, target); },
        &NeverReplaced, &RegistrationTaken};
    SetFileAttributes(backups.folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RestoreSystemBackups(backups.folder, site);
    RemoveFolderNowOrAtRestart(backups.folder);
    RemoveFolderNowOrAtRestart(backups.area);
}

void RollBackOverwrittenFiles() {
    ResetFileBackups();
    if (RunState.OverwriteBackupNumber == 0) return;
    const Areas backups = AreasOf("OverwriteFileBackups", RunState.OverwriteBackupNumber);
    RunState.OverwriteBackupNumber = 0;
    RunState.OverwrittenCount = 0;
    const BackupRestoreSite site{Folders.SystemFolder, &ReplaceAtRestart, nullptr, &NeverReplaced, nullptr};
    RestoreOverwrittenBackups(backups.folder, backups.area, site);
    RemoveFolderNowOrAtRestart(backups.folder);
    RemoveFolderNowOrAtRestart(backups.area);
    InstallRecords.ReplacedFiles.clear();
    InstallRecords.UnregisteredFiles.clear();
}

}  // namespace installer
