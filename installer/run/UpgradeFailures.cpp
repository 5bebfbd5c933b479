/*
 * Ends the installer for four ways in which an upgrade can fail over the old version. Three of
 * them only fill an OldVersionFailure and share EndRemovalFailure, which logs, tells the user,
 * reverses the upgrade, rolls back and exits; the registry failure reverses the upgrade and then
 * hands over to the general fatal error ending. ReverseUpgrade looks at RunState.UpgradeFilesSaved
 * and does nothing when no files were saved. The saved files go back before the rollback starts,
 * and the log stays open until that is done.
 */
#include "installer/run/UpgradeFailures.h"

#include <optional>
#include <string>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/run/FatalErrorTail.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Rollback.h"
#include "installer/run/Upgrade.h"

namespace installer {

namespace {

// The saved files back to their original places, so the old installation keeps them.
void ReverseUpgrade() {
    // With nothing saved there is nothing to put back, and the user gets no notice about a
    // reversal.
    if (!RunState.UpgradeFilesSaved) return;
    TellUpgrade(
        "Because the upgrade failed in the middle of the upgrade procedure, when you click OK below, this program is "
        "going to try to reverse some of the changes already made to ensure there is no loss of your data. After "
        "clicking OK, it may take anywhere from a few seconds to several minutes for this to complete and it may "
        "appear that nothing is happening, but please continue waiting!");
    LogStep(" - Now attempting to put back the upgraded files from the temp folder back to the original locations.");
    // The call returns no result: a file that could not be put back stays listed in the temporary
    // folder, and only the log tells of it.
    RestoreUpgradeFiles(UpgradeTempFolder(), RestoreTo::OriginalPlaces);
    // Cleared so that later code testing this flag does not take the files as still waiting to be
    // put back.
    RunState.UpgradeFilesSaved = false;
    TellUpgrade("The attempted upgrade reversal has completed. When you click OK, Setup will end.");
}

// The texts are plain pointers that own nothing; the callers below pass string literals, which
// last as long as the program. They fill the fields by position, so the order of the fields must
// not change alone.
struct OldVersionFailure {
    const char* logLine;
    const char* message;
    const char* silentText;
    std::int32_t exitCode;
};

[[noreturn]] void EndRemovalFailure(const OldVersionFailure& failure) {
    LogStep(failure.logLine);
    Install.TheCaptionLine = failure.message;
    ShowNoticeOrSilentError(failure.message, failure.silentText);
    // Has to come before CloseInstallLog, because the reversal logs its own steps.
    ReverseUpgrade();
    CloseInstallLog();
    RollbackInstall();
    // Assigned after the rollback, so that this failure's code is the one in place when
    // ExitInstaller runs.
    Globals.ExitCode = failure.exitCode;
    ExitInstaller();
}

}  // namespace

void EndOldUninstallDataUnreadable() {
    EndRemovalFailure({" - CRITICAL ERROR: The OLD version's uninstall information could not be accessed.",
                       "Error: The OLD version's uninstall information could not be accessed.  The upgrade has "
                       "failed.  You may wish to try backing up all your important data relating to this program "
                       "and then try removing the old version manually. Then re-run this setup program.",
                       "The OLD version's uninstall information could not be accessed.",
                       EXIT_OLD_UNINSTALL_UNREADABLE});
}

void EndOldVersionNotRemoved() {
    EndRemovalFailure(
        {" - CRITICAL ERROR: The OLD version could NOT be removed - the uninstall either could not be started or it "
         "failed!",
         "Error: The OLD version of the program WAS FOUND, but could NOT be removed.  The upgrade has failed.  You may "
         "wish to try removing the old version manually and then re-run this setup program.",
         "The OLD version of the program WAS FOUND, but could NOT be removed.", EXIT_OLD_VERSION_NOT_REMOVED});
}

void EndOldUninstallerHung() {
    EndRemovalFailure(
        {" - CRITICAL ERROR: The OLD version could NOT be removed - the uninstall process seems to be taking a long "
         "time and the uninstaller may have experienced a crash.",
         "Error: The OLD version of the program WAS FOUND, but could NOT be removed because the old version's "
         "uninstaller appears to have crashed.  The upgrade has failed.  You may wish to try removing the old version "
         "manually and then re-run this setup program.",
         "The OLD version of the program WAS FOUND, but could NOT be removed due to an uninstaller crash.",
         EXIT_OLD_UNINSTALLER_TIMEOUT});
}

void EndOldRegistryUnreadable(const VbError& error) {
    // The reversal comes first because EndWithFatalError does not come back.
    ReverseUpgrade();
    EndWithFatalError(FatalFailure{error, true, UiText(UI_TEXT_INSTALL_ERROR),
                                   "An error occurred while getting the old version's registry lines.",
                                   EXIT_OLD_REGISTRY_UNREADABLE});
}

}  // namespace installer
