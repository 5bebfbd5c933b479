/*
 * Brings replaced files back from their backup folders, or throws the system-file backups away.
 * The copying is done by the installer's shared restore code; Site gives it the system folder and
 * two callbacks for targets in use, which tie it to the restart scheduling and the after-restart
 * list.
 */
#include "uninstaller/removal/BackupRestore.h"

#include <string>

#include "installer/common/FileHelpers.h"
#include "installer/run/BackupRestore.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

namespace {

// A folder that will not go now goes at the next restart.
void RemoveOrSchedule(const std::string& folder) {
    // A folder that was already gone counts as done, so it raises no restart.
    if (RemoveDirectory(folder.c_str()) || !installer::FolderExists(folder)) return;
    ScheduleDeleteAtRestart(folder);
    Question.List3.push_back(folder);
    RaiseRestartState(1);
}

// The first callback serves plain files, which need only the replacement at restart. The second
// serves system files, which must also be registered once replaced, so the target joins the own
// list, for example as "C:\a.dll<64BIT>".
installer::BackupRestoreSite Site() {
    return {State.SystemFolder,
            [](const std::string& backup, const std::string& target) {
                ScheduleDeleteAtRestart(backup, target);
                RaiseRestartState(1);
            },
            [](const std::string& backup, const std::string& target, bool is64) {
                ScheduleDeleteAtRestart(backup, target);
                Question.List3.push_back(backup);
                RaiseRestartState(2);
                AddToOwnAfterRestartList(target + (is64 ? "<64BIT>" : ""));
            }};
}

}  // namespace

void RestoreOverwrittenFiles() {
    std::string folder = Question.ActualCurDir + "\\OverwriteFileBackups";
    // Number 0 means the backups lie directly in OverwriteFileBackups; 2 means its subfolder "2".
    if (Definition.OVFOLDERNUM != 0) folder += "\\" + std::to_string(Definition.OVFOLDERNUM);
    installer::RestoreOverwrittenBackups(folder, Question.ActualCurDir + "\\OverwriteFileBackups", Site());
}

void RestoreSystemFileBackups() {
    installer::RestoreSystemBackups(Question.SFBFolder, Site());
    // The folder follows its files because RemoveDirectory needs it empty. A backup still waiting
    // for the restart keeps it in place, and the folder is then scheduled as well.
    RemoveOrSchedule(Question.SFBFolder);
    if (Definition.SFBFOLDERNUM == 1) RemoveOrSchedule(Question.ActualCurDir + "\\SystemFileBackups");
}

void DeleteSystemFileBackups() {
    for (const std::string& file : FoundList) installer::DeleteBackupFile(file);
    const std::string& folder = Question.SFBFolder;
    installer::DeleteFiles(folder + "\\*.*");
    RemoveDirectory(folder.c_str());
    // The outer folder is tried only by the install numbered 1.
    if (Definition.SFBFOLDERNUM == 1) {
        const std::string area = Question.ActualCurDir + "\\SystemFileBackups";
        installer::DeleteFiles(area + "\\*.*");
        RemoveDirectory(area.c_str());
    }
}

}  // namespace uninstaller
