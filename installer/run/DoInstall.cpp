/*
 * Carries out one install run in a fixed order: extra files are prepared, the files copied, then
 * links, tasks, registry entries and uninstall data made, and at the end tasks and programs are
 * run. DoInstall drives the order, and its helpers share Setup, RunState and Install instead of
 * passing results along. Files must join the copy list before CopyFiles, and the journal may end
 * only when the uninstall file is written. An aborted copy returns early with the state set back,
 * so that DoInstall can be called again for another folder.
 */
#include "installer/run/DoInstall.h"

#include <algorithm>

#include "installer/common/ClearedEntries.h"
#include "installer/common/DownloadHelper.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LogSafeName.h"
#include "installer/common/OwnResources.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/AccountRightsStep.h"
#include "installer/run/CancelRun.h"
#include "installer/run/CopyFiles.h"
#include "installer/run/FatalErrorTail.h"
#include "installer/common/Impersonation.h"
#include "installer/common/RestorePoint.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/RunProgramItems.h"
#include "installer/run/RunningProcesses.h"
#include "installer/run/ScheduledTaskSteps.h"
#include "installer/run/MissingPrerequisites.h"
#include "installer/run/NoUacLinks.h"
#include "installer/run/PatchInstall.h"
#include "installer/run/PermissionsStep.h"
#include "installer/run/Rollback.h"
#include "installer/run/RunJournal.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Links.h"
#include "installer/run/LogHeader.h"
#include "installer/run/RegistryItems.h"
#include "installer/run/UninstallDataFile.h"
#include "installer/run/UninstallEntry.h"
#include "installer/run/Upgrade.h"
#include "installer/settings/ApplyProgramPath.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"
#include "win32/Shell.h"

namespace installer {

namespace {

constexpr long long kSetupProgramMinimum_KB = 100;

// File redirection is switched only for a 64-bit install on 64-bit Windows; otherwise the calls
// guarded by this do nothing and log nothing.
bool RedirectionSwitch() { return Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows; }

// A failed switch is logged and the run goes on, so the log is the only place here that shows it.
void SwitchRedirectionOff(const std::string& title) {
    LogStep(title);
    LogStep(DisableFsRedirection() != 0
                ? " - 64-BIT File Redirection disabled"
                : " - ERROR: Redirection NOT disabled - this is going to be a serious problem...");
}

void SwitchRedirectionOn() {
    LogStep(" - RE-ENABLE 64-BIT File Redirection");
    LogStep(RevertFsRedirection() != 0 ? " - 64-BIT File Redirection re-enabled"
                                       : " - ERROR: Redirection NOT re-enabled - this could cause problems...");
}

// Windows 8 is version 6.2: 6.1 gives false, 6.2 and 10.0 give true.
bool Windows8OrLater() {
    return OsInfo.OsMajorVersion > 5 &&
           ((OsInfo.OsMajorVersion == 6 && OsInfo.OsMinorVersion > 1) || OsInfo.OsMajorVersion > 6);
}

const char* const kWindows8RestoreNote =
    " - Note: On Windows 8 or greater OS's, a restore point might not actually have been created despite what it says "
    "above if a restore point had already been created on the system within the previous 24 hours. This is 'by "
    "design' functionality of these OS's.";

// Step 5: whether a restore point is made, and making it. True when one was made.
bool MakeRestorePoint() {
    // The key is looked up in the 32-bit view whatever the install's width, and the install's own
    // view is selected again right after.
    SetRegistryAccess32();
    const bool ownKey = RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qorm Setup");
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    const std::string switches = UCase(Globals.CommandSwitches);
    // Later lines override earlier ones: the setup's setting, then the key or "/SRN" against a
    // restore point, then "/SRY" or ForceRestorePoint for one. With both switches given, "/SRY"
    // wins.
    bool none = Setup.NOSYSTEMRESTORE;
    if (ownKey || Holds(switches, "/SRN")) none = true;
    if (Holds(switches, "/SRY") || RunState.ForceRestorePoint) none = false;
    // Comes last because nothing may override it: version 5.0 and older get no restore point, even
    // with "/SRY".
    if (OsInfo.OsMajorVersion < 5 || (OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion == 0)) none = true;
    RunState.NoRestorePoint = none;
    if (none) {
        AdvanceProgressBar();
        return false;
    }
    const std::string description = Setup.NAME + Setup.VERSION + " Install";
    LogStep(" - Create Restore Point: " + description);
    TellRestorePoint(true);
    AdvanceProgressBar();
    // The result is returned so that DoInstall finalizes only a restore point that was really
    // begun. A failure does not stop the install.
    const bool made = BeginRestorePoint(description, 0);
    if (made) {
        LogStep(" - Restore Point created successfully");
        if (Windows8OrLater()) LogStep(kWindows8RestoreNote);
    } else {
        LogStep(" - Restore Point creation failed (okay for non-Admins)");
    }
    TellRestorePoint(false);
    AdvanceProgressBar();
    return made;
}

// Step 11: the uninstaller, from the setup folder in test mode, else from the resources.
void PrepareUninstaller() {
    // Uses Setup.UninstallerFileName for both paths, so a patch must have set the old name before
    // this is called.
    RunState.UninstallerPath = Install.ProgramPath + "\\" + Setup.UninstallerFileName;
    RunState.UninstallerTempCopy = Folders.TempFolder + "\\S-" + Setup.UninstallerFileName;
    const std::string testCopy = Install.InitCurrentDir + "\\QormUninstaller.exe";
    if (FileExists(testCopy)) {
        LogStep(
            " - Uninstaller TEST mode - using QormUninstaller.exe in current path instead of extracting from "
            "resource");
        // The old temporary copy goes first, so a failed copy or extraction cannot leave an
        // outdated uninstaller in its place.
        DeleteFiles(RunState.UninstallerTempCopy);
        CopyFile(testCopy.c_str(), RunState.UninstallerTempCopy.c_str(), FALSE);
    } else {
        LogStep(" - Extract the uninstall program and temporarily place in user's temp folder");
        const auto bytes = LoadOwnResource(UNINSTALLER_RESOURCE, RT_RCDATA_TYPE);
        DeleteFiles(RunState.UninstallerTempCopy);
        if (bytes) WriteWholeFile(RunState.UninstallerTempCopy, *bytes);
    }
    // When the first copy entry is reserved for the uninstaller, it is filled in here and
    // CopyFiles brings the program to its final place. This must therefore happen before the copy.
    if (Setup.UninstallerEntryReserved == 1 && !Setup.InstallFiles.empty()) {
        Setup.InstallFiles[0].Source = RunState.UninstallerTempCopy;
        Setup.InstallFiles[0].Target = RunState.UninstallerPath;
    }
}

// In KB with the bytes past the last whole KB: 100.5 KB exceeds 100 KB.
double SizeInKB(const std::string& path) { return static_cast<double>(std::max(0LL, FileLength(path))) / 1024; }

// Later patches and upgrades run from the setup program's copy: an install without it
// is a failed one.
void AddStrictCopy(const std::string& source, const std::string& target) {
    // The next line marks the entry just appended, so nothing else may be added to the list
    // between the two.
    AddFileToCopyList(source, target);
    Setup.InstallFiles.back().ErrorMode = 1;
}

// Step 12: a copy of the setup program is kept as "qormexec.dat" for later patches.
void KeepSetupProgram() {
    // Each candidate beside the installer that is larger than the minimum is added under the same
    // target name. The minimum keeps small files of the same name out.
    const std::string target = Install.ProgramPath + "\\qormexec.dat";
    bool allBelow = true;
    for (const char* name : {"Setup.exe", "Brimtal1.exe", "Brimtal2.exe", "SetupProgram.exe"}) {
        const std::string path = Install.InitCurrentDir + "\\" + name;
        // A negative file length is taken as 0 KB, so such a candidate counts as below the
        // minimum.
        const double size_KB = SizeInKB(path);
        if (size_KB > kSetupProgramMinimum_KB) AddStrictCopy(path, target);
        allBelow = allBelow && size_KB < kSetupProgramMinimum_KB;
    }
    // The outer folder's Setup.exe is a fallback, tried only when the four names above gave
    // nothing large enough.
    if (Globals.InstallerFolder.empty() || !allBelow) return;
    const std::string outer = Globals.InstallerFolder + "\\Setup.exe";
    if (SizeInKB(outer) > kSetupProgramMinimum_KB) AddStrictCopy(outer, target);
}

// One empty element stays in the list although the count is 0, so the list itself is not empty
// afterwards.
void EraseSettingsLines() {
    Setup.SettingsLines.assign(1, std::string());
    Setup.SettingsLineCount = 0;
}

// Registry items can use another view than the rest of the install, so their view is selected
// first and the install's own view again at the end.
void ProcessRegistry() {
    SelectRegistryItemAccess(Setup.INSTALLAS64BIT, Setup.PROCESSREGISTRYAS64BIT);
    LogPhaseBegin("Processing Registry");
    const bool as64 = Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows && Setup.PROCESSREGISTRYAS64BIT;
    LogStep(as64 ? " - Processing Registry as 64-Bit" : " - Processing Registry as 32-Bit");
    // The table's order is the order of work. Deletions come before creations, so a key that the
    // setup both deletes and creates exists at the end.
    const std::pair<const char*, void (*)()> kinds[] = {{"DeleteValue", &ProcessDeleteValueItems},
                                                        {"DeleteKey", &ProcessDeleteKeyItems},
                                                        {"CreateKey", &ProcessCreateKeyItems},
                                                        {"SetKeyValue", &ProcessSetKeyValueItems}};
    for (const auto& [kind, step] : kinds) {
        const std::string phase = std::string("Processing Registry ") + kind + " Statements";
        LogPhaseBegin(phase);
        step();
        LogStep(" - END " + phase);
    }
    LogPhaseEnd("Processing Registry");
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
}

void ProcessOpenProgramLevel() {
    LogPhaseBegin("OpenProgram requestedExecutionLevel Processing");
    // DetectOpenProgramLevel can change this setting; the old value is kept only to log such a
    // change.
    const bool before = Setup.REQUIRESELEVATEDADMIN;
    DetectOpenProgramLevel();
    if (!RunState.OpenProgramLevel.empty()) {
        LogStep(" - OpenProgram's detected requestedExecutionLevel: " + RunState.OpenProgramLevel);
    } else {
        LogStep(" - OpenProgram's detected requestedExecutionLevel: None detected");
        LogBlankLine();
        LogStep(
            " - WARNING: The lack of a requestedExecutionLevel in a manifest signifies that your program may not "
            "be fully Windows Vista/7 aware and thus may not operate as expected on Vista/7 (or greater OS). It "
            "should install fine, but you may want to make sure your program operates as you expect it to on "
            "these OS's.");
        LogBlankLine();
    }
    if (Setup.REQUIRESELEVATEDADMIN != before)
        LogStep(
            " - Because the requestedExecutionLevel specifies needing admin or highestavailable, the program has "
            "been changed to be run as an elevated admin");
    LogPhaseEnd("OpenProgram requestedExecutionLevel Processing");
}

// Steps that end the installer through ExitInstaller from below the run's layer
// (program path 5, processes 7, prerequisites 18 and 19): the rollback takes back what
// the run and the forms made before the installer ends.
template <class Step>
void RollingBackOnExit(Step step) {
    // Only InstallerExit is handled. It is thrown on after the rollback, so the installer still
    // ends with the exit code already set.
    try {
        step();
    } catch (const InstallerExit&) {
        RollbackInstall();
        throw;
    }
}

// At every step line of the run: its journal, a shutdown that came.
struct RunStepLines {
    // The hook lasts as long as the object. Copying is deleted because the destructor of a copy
    // would remove the hook while the run still needs it.
    RunStepLines() { SetStepLineHook(&At); }
    ~RunStepLines() { SetStepLineHook(nullptr); }
    RunStepLines(const RunStepLines&) = delete;
    RunStepLines& operator=(const RunStepLines&) = delete;
    static void At(const std::string& text) {
        // The journal gets the line before the shutdown is looked at, so a cancel that starts here
        // finds it recorded.
        JournalAtStepLine(text);
        CancelOnShutdown::AtStepLine();
    }
};

// Step 16: files already in the program folder; the form lets the user choose another.
// Nothing is left for a later run to take back: the copy was rolled back, or never began.
void ReturnAfterAbortedCopy() {
    // The log is closed before it is deleted, and it is deleted only in an interactive run; a
    // passive or silent run keeps it.
    EndRunJournal();
    RunState.CopyAborted = false;
    CloseInstallLog();
    if (Globals.SilentMode == 0) DeleteInstallLog();
    DeleteFiles(RunState.UninstallerTempCopy);
    Globals.LogActive = false;
    Install.DoingTheInstall = false;  // the form lets the user choose another folder
}

}  // namespace

void DoInstall() {
    // Locals are destroyed in reverse order, so the step line hook is removed before
    // shutdownCancels, which the hook's work relies on, goes away.
    const CancelOnShutdown shutdownCancels;
    const RunStepLines stepLines;
    // From here on, a failed impersonation ends the run as a fatal error with the exit code for
    // missing admin rights.
    SetImpersonationFailureTail([](const std::string& text, const std::string& silentText) {
        EndWithFatalError(FatalFailure{std::nullopt, true, text, silentText, EXIT_ADMIN_REQUIRED});
    });
    // A type set earlier wins; the setup's own type only fills an empty one.
    if (RunState.EffectiveType.empty()) RunState.EffectiveType = Setup.TYPE;
    // 1. Start.
    Globals.LogActive = true;
    RunState.ShowProgressBar = Setup.SHOWPROGRESSBAR && RunState.WizardPresent;
    RunState.CancelAllowed = true;
    RunState.UninstallDataWritten = false;
    // The sizes mark where this run's additions begin: with 3 lines already present, index 3 is
    // the first one this run can add. They must be taken before any step adds entries.
    RunState.RunUndoLinesFrom = Setup.UninstallRegistryLines.size();
    RunState.RunExtraFilesFrom = InstallRecords.ExtraUninstallFiles.size();
    // Begins before the log is opened, so the step lines that follow find a journal ready.
    BeginRunJournal();
    OpenInstallLog(LogPlace{Setup.NAME, Install.InitCurrentDir, Install.ProgramPath});
    WriteLogHeader(LogHeaderMode::Full);
    AddFileTypeAssociations();
    LogStep(" - BEGIN inserting the user chosen program path into the Qormset.dat file");
    // The program path is applied before the steps that build targets from Install.ProgramPath or
    // use the setup's lines.
    RollingBackOnExit(ApplyProgramPath);
    LogPhaseEnd("inserting the user chosen program path into the Qormset.dat file");
    // 2 to 4. Running processes of an upgrade or patch, with redirection off meanwhile.
    if (RedirectionSwitch()) SwitchRedirectionOff(" - DISABLE 64-BIT File Redirection");
    if (RunState.EffectiveType == "Patch") RollingBackOnExit(CheckRunningProcesses);
    if (RedirectionSwitch()) SwitchRedirectionOn();
    // 5. Restore point.
    const bool restorePoint = MakeRestorePoint();
    // 6. Redirection off for the copy, prerequisites.
    if (RedirectionSwitch()) SwitchRedirectionOff(" - DISABLE 64-BIT File Redirection");
    AdvanceProgressBar();
    RollingBackOnExit(RunPreinstallPrerequisites);
    // 7 to 9. Upgrade data.
    RestoreLeftoverUpgradeData();
    if (UpgradeRun()) CarryInstalledPatchNames();  // while the old version's list is there
    // PrepareUpgrade is called only in an upgrade run. If nothing was saved, the progress bar is
    // moved on below instead.
    const bool upgradeSaved = UpgradeRun() && PrepareUpgrade();
    if (!upgradeSaved) AdvanceProgressBar();
    // 10 to 13. The uninstaller, the setup program's copy, the update module.
    const bool uninstallSupport = Setup.UNINSTALLSUPPORT == 1;
    // A patch takes over the installed uninstaller's file name: "C:\App\Un1.exe" gives "Un1.exe".
    // Without a backslash, npos + 1 wraps to 0 and the whole text is kept. PrepareUninstaller
    // needs the name next.
    if (PatchRun() && uninstallSupport)
        Setup.UninstallerFileName = RunState.OldUninstallerPath.substr(RunState.OldUninstallerPath.rfind('\\') + 1);
    if (uninstallSupport) PrepareUninstaller();
    if (Setup.InstallType != "Patch") KeepSetupProgram();
    const std::string updater = DownloadHelperPath();
    // The update module is added only if its file exists, the setup wants it and "/PS" was not
    // given. Like the files before it, it must be in the list before CopyFiles.
    if (FileExists(updater) && !Holds(UCase(Globals.CommandSwitches), "/PS") && Setup.INSTALLIU) {
        LogStep(" - Internet Update Module was detected and has been added to be installed");
        LogBlankLine();
        AddFileToCopyList(updater, Install.ProgramPath + "\\QormInternetUpdater.exe");
    }
    // 14 to 17. The file copy.
    if (RunState.UpgradeProgressTick != 2) AdvanceProgressBar();
    // Reset so that another call, after an aborted copy, does not start with the old tick.
    RunState.UpgradeProgressTick = 0;
    LogStep(" - BEGIN Copying Files");
    CopyFiles();
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    // Switched on before the abort test, so the early return also leaves redirection enabled.
    if (RedirectionSwitch()) SwitchRedirectionOn();
    if (RunState.CopyAborted) {
        ReturnAfterAbortedCopy();
        return;
    }
    LogPhaseEnd("Copying Files");
    if (RedirectionSwitch()) SwitchRedirectionOff(" - DISABLE 64-BIT File Redirection (again)");
    // Comes after the early return, so a second try with another folder still has the settings
    // lines.
    EraseSettingsLines();
    AdvanceProgressBar();
    // 18 to 21. Upgrade, uninstall file path, patch.
    if (UpgradeRun()) FinishUpgrade();
    LogPhaseBegin("Getting the Uninstall File Path");
    // The file is chosen ahead of the patch processing and well before WriteUninstallFile.
    ChooseUninstallDataFile();
    LogPhaseEnd("Getting the Uninstall File Path");
    if (PatchRun()) {
        LogPhaseBegin("Special Patch Processing");
        PatchOtherUninstallFile(RunState.OldUninstallDataFile);
        LogPhaseEnd("Special Patch Processing");
    }
    AdvanceProgressBar();
    // No cancel is accepted from here until the uninstall file is written, because the system is
    // changed in many places in between.
    RunState.CancelAllowed = false;
    // 22 to 28. Rights, links, tasks.
    if (!Setup.AccountRights.empty()) ProcessAccountRights();
    if (PatchRun() && uninstallSupport) AddPatchUninstallLink();
    if (Setup.INSTALLINTERMEDIARY) ExtractIntermediary();
    // The order links these steps: helper tasks are added before the scheduled tasks are
    // processed, and links are pointed at them before ProcessLinks handles the links.
    BuildNoUacHelperTasks();
    ProcessScheduledTasks();
    PointNoUacLinks();
    LogStep(" - BEGIN Processing Links");
    ProcessLinks();
    LogBlankLine();
    LogPhaseEnd("Processing Links");
    // 29 to 33. Registry, permissions, uninstall entry and file.
    ProcessRegistry();
    if (uninstallSupport && !Setup.AclItems.empty()) ProcessPermissions();
    LogPhaseBegin("Putting Uninstall info in Add/Remove Programs");
    WriteUninstallEntry();
    LogPhaseEnd("Putting Uninstall info in Add/Remove Programs");
    ProcessOpenProgramLevel();
    LogPhaseBegin("Writing Uninstall Info File");
    // Follows the links, tasks, registry and permission steps, so the undo data they add can still
    // get into the file.
    WriteUninstallFile();
    EndRunJournal();  // the install is whole: its uninstaller takes it back from here on
    // The entry "/CLEAR" deleted is this install's now, and a cancel's removal takes what
    // the lost install left: writing the old entry back at the exit would leave one that
    // names nothing, whenever the removal came first.
    ForgetClearedEntries();
    LogPhaseEnd("Writing Uninstall Info File");
    AdvanceProgressBar();
    // Cancelling is possible again, now with UninstallDataWritten set, which tells the rest of the
    // program that an uninstall file exists. The setup's tasks and programs start only after this
    // point.
    RunState.CancelAllowed = true;
    RunState.UninstallDataWritten = true;
    // 34 to 37. Tasks to run, programs, patch list, restore point.
    RunScheduledTasks();
    LogPhaseBegin("Processing Run Program items");
    ProcessRunPrograms();
    LogPhaseEnd("Processing Run Program items");
    UpdatePatchList();
    // True only if a restore point was begun, so there is no finalizing without a beginning.
    if (restorePoint) {
        LogStep(" - Finalize Restore Point: " + Setup.NAME + Setup.VERSION + " Install");
        if (EndRestorePoint()) {
            LogStep(" - Restore Point finalization succeeded");
            if (Windows8OrLater()) LogStep(kWindows8RestoreNote);
        } else {
            LogStep(" - Restore Point finalization failed (okay for non-Admins)");
        }
        LogBlankLine();
    }
    // 38, 39. The end.
    LogPhaseEnd("Program Installation");
    WriteLogLine("**PROGRAM INSTALLATION COMPLETE!**");
    // Tells the shell that file associations changed, so Explorer refreshes its icons and file
    // types.
    if (Setup.FORCESHELLUPDATE) SHChangeNotify(SHCNE_ASSOCCHANGED, 0, nullptr, nullptr);
    AdvanceProgressBar();
    Globals.LogActive = false;
}

}  // namespace installer
