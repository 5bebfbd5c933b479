// The install run's upgrade steps: the leftovers of an earlier failed run (step 7), the
// preparation before the copy (step 8) and the work after it (step 18).
#include "installer/common/CreateFolder.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/Notices.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/Upgrade.h"
#include "installer/run/UpgradeFailures.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

namespace installer {

namespace {

// Must match the name the old uninstaller holds while it works; with another name
// OldUninstallerFinished would find no holder and report the removal as done at its first look.
constexpr const char* kUninstallerMutex = "QORMUNINSTALL";

void LogDateLine() {
    // Only the part before the first blank is written; a stamp without a blank goes out whole,
    // since find then gives npos.
    const std::string stamp = StepLineTime();
    WriteLogLine(stamp.substr(0, stamp.find(' ')));
}

// The marker must be NAME and VERSION joined with nothing between, so files saved for another
// version do not match. The folder test comes first, so the marker is read only when the folder
// exists.
bool SavedBySameProgram(const std::string& folder) {
    return FolderExists(folder) && ReadUpgradeMarker(folder) == Setup.NAME + Setup.VERSION;
}

// Everything below folder and the folder itself, the deepest first; errors ignored. Saved
// files of this account's earlier run go back to their places first.
void RemoveEarlierUpgradeFolder(const std::string& folder) {
    LogStep(" - Temporary upgrade location already exists - removing it before we continue");
    // Any marker that is not empty will do here, unlike in SavedBySameProgram: the folder is
    // deleted next, and the saved copies in it would go too.
    if (!ReadUpgradeMarker(folder).empty()) RestoreUpgradeFiles(folder, RestoreTo::OriginalPlaces);
    if (FolderExists(folder)) {
        // The run's own temporary folder never holds 100,000 entries; a cut list would leave the rest.
        (void)FindFiles(folder, "*.*", FindKind::FilesAndFolders, true, false, false);
        // The index is tested before it is lowered, so an empty list is skipped and entry 0 is
        // still handled. Attributes are cleared because DeleteFile refuses read-only files; it
        // also fails on folders, which then go to RemoveDirectory. That call takes only empty
        // folders, hence the backward walk.
        for (std::size_t i = FoundFiles.size(); i-- > 0;) {
            SetFileAttrib(FoundFiles[i], 0);
            if (!DeleteFile(FoundFiles[i].c_str())) RemoveDirectory(FoundFiles[i].c_str());
        }
        RemoveDirectory(folder.c_str());
    }
    ResetFileList();
}

void SaveFilesToKeep() {
    LogStep(" - Insert old version/new version paths into the upgrade files if not specified");
    PrepareUpgradeItems();
    LogStep(" - Make temporary upgrade location");
    const std::string folder = UpgradeTempFolder();
    // Cleared first so that entries of an earlier run do not mix with the files saved now.
    if (FolderExists(folder)) RemoveEarlierUpgradeFolder(folder);
    CreateDirectory(folder.c_str(), nullptr);
    LogStep(" - Temporary location made in: " + folder);
    LogStep(" - Copy files listed in Upgrade section to the temporary location");
    SaveUpgradeFiles(folder);
    // Set only after the save has returned. PrepareUpgrade returns this flag, and FinishUpgrade
    // clears it once the files are in the new installation.
    RunState.UpgradeFilesSaved = true;
    AdvanceProgressBar();
}

// Whether the working copy of the old uninstaller let its mutex go within the limit;
// window messages run meanwhile.
bool OldUninstallerFinished(long long oldFileLength_bytes) {
    const int limit_s = UninstallWaitLimit_s(oldFileLength_bytes);
    WaitSeconds(1);
    for (int count = 1;; ++count) {
        WaitSeconds(1);
        // The limit is tested before the mutex. With a limit of 50 there are 49 looks at the
        // mutex, and the wait is given up after about 51 seconds, counting the one before the
        // loop.
        if (count == limit_s) return false;
        // GetLastError has to be read straight after this call. A null handle counts as held, so a
        // refused request means waiting on, not success.
        const HANDLE mutex = CreateMutex(nullptr, TRUE, kUninstallerMutex);
        const bool held = mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS;
        if (mutex != nullptr) {
            // Closing in each pass is essential: a handle kept open here would keep the name
            // alive, and the next pass would take it for the uninstaller's.
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
        if (!held) return true;
    }
}

void RemoveOldVersion(OldRemoveFolder removeFolder, long long oldFileLength_bytes) {
    std::string switches = " /AUTO /NS";
    if (Setup.UPGRADELEAVEOLDREGISTRY) {
        LogStep(
            " - The OLD version WILL be removed but the UNINSTALLREGISTRY section of the old program will not be "
            "processed on removal");
        LogStep(
            " - Now getting the REGISTRY statements for the OLD version to be put in the UNINSTALLREGISTRY section of "
            "the NEW version instead");
        // Has to happen before the old uninstaller is started, while the old version's data file
        // is still in place. The /NR switch goes with it, so these entries are not processed by
        // the removal.
        CarryOldRegistryLines(RunState.OldUninstallDataFile);
        switches += " /NR";
    } else {
        LogStep(
            " - The OLD version WILL be removed AND the uninstallregistry section of the old program WILL be processed "
            "on removal");
    }
    RunState.UpgradeProgressTick = 1;
    // The exit code is looked at only when the run itself succeeded; code 2 is treated like a
    // failed run.
    if (!RunAndWait(RunState.OldUninstallCommand + switches, -1) || LastExitCode == 2) EndOldVersionNotRemoved();
    if (!OldUninstallerFinished(oldFileLength_bytes)) EndOldUninstallerHung();
    LogStep(" - The OLD version was removed");
    // RemoveDirectory takes only an empty folder, so anything left in the old folder keeps it.
    if (removeFolder == OldRemoveFolder::Remove) RemoveDirectory(RunState.OldVersionFolder.c_str());
    if (UCase(Install.ProgramPath) == UCase(RunState.OldVersionFolder)) {
        LogStep(" - Since the 2 folders are the same, attempt re-creating the folder (just in case...)");
        // The new version goes into the folder that the removal may just have taken away. If it
        // still exists, the call fails without effect.
        CreateDirectory(Install.ProgramPath.c_str(), nullptr);
    }
    CollectOldCreatedFolders();
}

}  // namespace

void TellUpgrade(const std::string& text) {
    // The caption is set in every mode; SilentMode 2 only suppresses the notice.
    Install.TheCaptionLine = text;
    if (Globals.SilentMode != 2) ShowNotice(text);
}

// Seconds to wait, by the length of the old uninstall data file. Later tests override earlier
// ones, so their order matters: 160000 bytes gives 150, then 200; 12000 gives 120, then 90; 4000
// passes through 90 and 65 to 50. Lengths between 15001 and 99999 keep 120.
int UninstallWaitLimit_s(long long length_bytes) {
    int limit_s = 120;
    if (length_bytes >= 100000) limit_s = 150;
    if (length_bytes >= 150000) limit_s = 200;
    if (length_bytes <= 15000) limit_s = 90;
    if (length_bytes <= 10000) limit_s = 65;
    if (length_bytes <= 5000) limit_s = 50;
    return limit_s;
}

void RestoreLeftoverUpgradeData() {
    const std::string folder = UpgradeTempFolder();
    if (!SavedBySameProgram(folder)) return;
    LogDateLine();
    LogStep(" - ERROR: Files from a previous upgrade installation were found in the temp folder.");
    TellUpgrade(
        "Important: A previous upgrade installation failed but left behind some important data in an intermediate "
        "state.  When you click OK, Setup is going to try to restore that data to its original location. This may "
        "take anywhere from a few seconds to several minutes - please be patient!");
    LogStep(" - Now attempting to put the upgraded files from the temp folder back to their original locations.");
    RestoreUpgradeFiles(folder, RestoreTo::OriginalPlaces);
    TellUpgrade("The attempted upgrade reversal has completed. When you click OK, Setup will continue.");
    LogDateLine();
    LogStep(" - Now continuing with Setup.");
}

// Does the same restore as RestoreLeftoverUpgradeData, but without its notices and log lines.
void RestoreSavedUpgradeFiles() {
    const std::string folder = UpgradeTempFolder();
    if (SavedBySameProgram(folder)) RestoreUpgradeFiles(folder, RestoreTo::OriginalPlaces);
}

bool PrepareUpgrade() {
    LogStep(" - BEGIN Preinstall Upgrade Processing");
    if (Holds(UCase(Setup.NAME), "QORM SETUP")) RelocateWizardImageItems();
    OldRemoveFolder removeFolder = OldRemoveFolder::Keep;
    if (!Setup.UPGRADELEAVEOLD) {
        // Read before anything is saved or removed, so unreadable old data is noticed while the
        // old version is still untouched.
        removeFolder = ReadOldRemoveFolderFlag();
        if (removeFolder == OldRemoveFolder::Unreadable) EndOldUninstallDataUnreadable();
    }
    // The files must be saved before RemoveOldVersion, since the uninstaller may delete them.
    if (Setup.UpgradeFileCount > 0) SaveFilesToKeep();
    // Measured before the uninstaller runs, because the wait limit is derived from it afterwards.
    const long long oldFileLength_bytes = FileLength(RunState.OldUninstallDataFile);
    if (Setup.UPGRADELEAVEOLD)
        LogStep(" - The OLD version will NOT be removed");
    else
        RemoveOldVersion(removeFolder, oldFileLength_bytes);
    LogStep(" - END Preinstall Upgrade Processing");
    LogBlankLine();
    return RunState.UpgradeFilesSaved;
}

void FinishUpgrade() {
    LogStep(" - BEGIN Postcopy Upgrade Processing");
    if (Setup.UpgradeFileCount > 0) {
        LogStep(" - Copy files listed in Upgrade section from temporary location to the NEW location");
        RestoreUpgradeFiles(UpgradeTempFolder(), RestoreTo::NewInstallation);
        RunState.UpgradeFilesSaved = false;
    }
    ForgetOldCreatedFolders();
    // A text of blanks only counts as no upgrader.
    if (!Trim(RunState.OldVersionUpgrader).empty()) {
        LogStep(" - An external upgrade program was specified for upgrading FROM the version found");
        LogStep(
            " - Adding external upgrade program to the beginning of the RUNPROGRAM list for execution at the end of "
            "installation");
        // Put at the front so that it runs before the programs already listed; the count below has
        // to follow the list's new size.
        Setup.RunPrograms.insert(Setup.RunPrograms.begin(),
                                 RunProgramItem{RunState.OldVersionUpgrader + " " + Install.ProgramPath, true});
        Setup.RunProgramCount = static_cast<std::int16_t>(Setup.RunPrograms.size());
    }
    LogStep(" - END Postcopy Upgrade Processing");
    LogBlankLine();
}

}  // namespace installer
