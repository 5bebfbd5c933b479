#include "installer/run/Rollback.h"

#include <exception>
#include <iterator>
#include <optional>

#include "installer/common/ExitInstaller.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/PendingMoves.h"
#include "installer/common/RestorePoint.h"
#include "installer/common/VbError.h"
#include "installer/run/RollbackSteps.h"
#include "installer/run/RunJournal.h"
#include "installer/run/Upgrade.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

// In the order the changes are undone: the patched program's file, the permissions
// (from backups among the made files), the registry and the rights, the files made last
// before the files they may point to, the upgrade's kept files back to their old places
// before the installed files go, the backups after the installed files they replace,
// the folders when they are empty, the files an upgrade saved back where they came from.
constexpr void (*kSteps[])() = {
    &RollBackPatchHook,           //
    &RollBackPermissions,         //
    &RollBackRegistryLines,       //
    &RollBackAccountRights,       //
    &RollBackMadeFiles,           //
    &RollBackCreatedTasks,        //
    &RollBackRestartWork,         //
    &ReturnRestoredUpgradeFiles,  //
    &RollBackInstalledFiles,      //
    &RollBackSystemBackups,       //
    &RollBackOverwrittenFiles,    //
    &RemoveTemporaryFiles,        //
    &RemoveMadeFolders,           //
    &RestoreSavedUpgradeFiles,    //
    &RemoveRestorePoint,          //
};

bool g_rollingBack = false;

}  // namespace

bool RollbackLeftWorkToRestart = false;

void RemoveFolderNowOrAtRestart(const std::string& folder) {
    if (RemoveDirectory(folder.c_str()) || !RollbackLeftWorkToRestart) return;
    if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    CancelPendingMove(folder);
    MoveFileEx(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void RemoveRestorePoint() { CancelRestorePoint(); }

bool RollbackUnderWay() { return g_rollingBack; }

void RollbackInstall(std::size_t fromStep) {
    // A step that ends the installer (an impersonation that fails) comes back here
    // through the fatal-error tail: that call does nothing, and the exit waits until
    // every step has run.
    if (g_rollingBack) return;
    g_rollingBack = true;
    Impersonation.HiveBySid = true;
    RollbackLeftWorkToRestart = false;
    std::optional<InstallerExit> exit;
    for (std::size_t at = fromStep; at < std::size(kSteps); ++at) {
        try {
            kSteps[at]();
        } catch (const InstallerExit& ending) {
            if (!exit) exit = ending;
        } catch (...) {
            LogStep(" - ERROR: a rollback step failed and was passed over: " + CaughtErrorText());
        }
        JournalRollbackStepsDone(at + 1);
    }
    EndRunJournal();
    Impersonation.HiveBySid = false;
    g_rollingBack = false;
    if (exit) throw *exit;
}

}  // namespace installer
