/*
 * Runs the removal from start to end. RunUninstall wraps RemovalSteps, which sets the program
 * folder, removes what the install made, puts backups back, settles the leftovers and takes the
 * folders down. The steps take their orders from Definition and pass results on through Question,
 * State and FoundList, so their order matters. Errors inside Ignoring are reported and passed
 * over, others end in FailRun, and InstallerExit goes through both untouched.
 */
#include "uninstaller/run/RunUninstall.h"

#include <exception>
#include <string>

#include "forms/DoEvents.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/TestStop.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/AclLines.h"
#include "uninstaller/removal/BackupRestore.h"
#include "uninstaller/removal/ConflictingProcesses.h"
#include "uninstaller/removal/FileRemoval.h"
#include "uninstaller/removal/ProgramFolders.h"
#include "uninstaller/removal/ProtectedFolders.h"
#include "uninstaller/removal/RegistryRemoval.h"
#include "uninstaller/removal/AccountRights.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/removal/UninstallPrograms.h"
#include "uninstaller/removal/UninstallTasks.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/run/Leftovers.h"
#include "uninstaller/run/PatchList.h"
#include "uninstaller/run/PatchRemoval.h"
#include "uninstaller/run/WayBackIn.h"
#include "uninstaller/removal/OwnDeletion.h"
#include "uninstaller/state/ErrorReport.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/FormHooks.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/StartingCopy.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/FileSystem.h"
#include "win32/Shell.h"
#include "win32/Timers.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

bool Interactive() { return !Question.AutoUninstallMode; }

void Hourglass(bool busy) {
    // A form hook may be unset, so it is tested before the call, here and below.
    if (Interactive() && Forms().Hourglass) Forms().Hourglass(busy);
}

// Steps whose errors are passed over.
template <class Step>
void Ignoring(Step step) {
    try {
        step();
    } catch (const installer::InstallerExit&) {
        // Swallowed here, an exit asked for inside a step would be lost and the removal would go
        // on.
        throw;
    } catch (...) {
        ReportCaughtError("a removal step's error passed over");
    }
}

// Carries no text: RunUninstall catches it like any other error and FailRun supplies the message.
struct RunFailure {};

void SetProgramFolder() {
    const std::string& file = Question.UninstallSettingsFile;
    // The search starts before the last character, so a closing backslash is not taken for the
    // separator. Example: "C:\App\Un.dat" gives "C:\App". For a text shorter than two characters,
    // size() - 2 would wrap around, hence the test.
    const std::size_t slash = file.size() < 2 ? std::string::npos : file.rfind('\\', file.size() - 2);
    if (slash == std::string::npos) throw RunFailure{};
    Question.ActualCurDir = NormalisedPath(file.substr(0, slash));
    // With an empty folder, later paths such as "\SystemFileBackups" would point at the root of
    // the current drive.
    if (Question.ActualCurDir.empty()) throw RunFailure{};
}

void SystemFileBackups() {
    Question.SFBFolder = Question.ActualCurDir + "\\SystemFileBackups";
    // Example: number 3 gives "SystemFileBackups\3", while 0 means the common folder itself.
    if (Definition.SFBFOLDERNUM != 0) Question.SFBFolder += "\\" + std::to_string(Definition.SFBFOLDERNUM);
    SetFileAttributes(Question.SFBFolder.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Files only and not recursive, so subfolders do not count as backups.
    FindFiles(Question.SFBFolder, "*.*", WalkKind::Files, false, false, false);
    if (FoundList.empty() && !Definition.Diag("SYS")) {
        RemoveDirectory(Question.SFBFolder.c_str());
        // Succeeds only once no other numbered folder is left inside.
        if (Definition.SFBFOLDERNUM == 1) RemoveDirectory((Question.ActualCurDir + "\\SystemFileBackups").c_str());
    } else {
        // Without the form hook the answer is no, and the backups are deleted unrestored.
        const bool restore = Interactive() ? Forms().ConfirmRestoreSystemFiles && Forms().ConfirmRestoreSystemFiles()
                                           : !Question.NOSYSRESTMODE;
        if (restore)
            RestoreSystemFileBackups();
        else
            DeleteSystemFileBackups();
    }
    Hourglass(false);
}

// The program folder's own end: emptied and removed when the definition says so and
// the folder may be emptied; then the folders the install created above it.
void RemoveProgramFolderItself() {
    ScheduleDeleteLaterFolders();
    if (Definition.REMPROGFOLDER && ProgramFolderMayBeEmptied()) {
        const std::string& folder = Question.ActualCurDir;
        installer::DeleteFiles(folder + "\\*.*");
        SetFileAttributes(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
        forms::DoEvents();
        // Fails while a subfolder or a file in use remains; the folder is then left to the
        // restart.
        if (!RemoveDirectory(folder.c_str())) LeaveProgramFolderToRestart();
    }
    RemoveProgramFolders();
}

void RemoveCreatedOuterFolders() {
    for (const std::string& folder : Question.List2)
        if (!IsProtectedFolder(folder)) RemoveDirectory(folder.c_str());
}

// The way back in goes right before the program folder; the first copy, whose file is
// the entry's program as a rule, has ended before either goes.
void DecideOnLeftovers(const std::string& entryProgram) {
    Hourglass(false);
    LetGoOfStartingCopy();
    const std::vector<std::string> shown = ShownLeftovers();
    const bool programFolderGoes = Definition.REMPROGFOLDER && ProgramFolderMayBeEmptied();
    // The created folders that are empty go before the program folder (a folder left to
    // the restart is scheduled with it), those that held it after it.
    if (shown.empty() && !Definition.Diag("REM")) {
        RemoveCreatedOuterFolders();
        RemoveWayBackIn(entryProgram, programFolderGoes);
        RemoveProgramFolderItself();
        RemoveCreatedOuterFolders();
        return;
    }
    // An interactive run asks unless AUTOKEEPEXTRAFILES is set; an automatic one asks only with
    // PROMPTREMAINING.
    const bool ask = Interactive() ? Definition.AUTOKEEPEXTRAFILES == 0 : Question.PROMPTREMAINING;
    // A missing form counts as a no, so nothing goes unconfirmed.
    if (ask && Forms().ConfirmRemoveFiles && Forms().ConfirmRemoveFiles(shown)) {
        Hourglass(true);
        RemoveLeftovers(shown);
        RemoveCreatedOuterFolders();
        RemoveWayBackIn(entryProgram, programFolderGoes);
        RemoveProgramFolderItself();
        RemoveCreatedOuterFolders();
        return;
    }
    RemoveWayBackIn(entryProgram, false);
    // Unlike RemoveProgramFolderItself, this does not delete the files first: the folder goes only
    // if it is already empty.
    if (programFolderGoes) {
        SetFileAttributes(Question.ActualCurDir.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectory(Question.ActualCurDir.c_str());
    }
    // Only empty ones go: what the user keeps keeps its folders.
    RemoveCreatedOuterFolders();
}

// Everything up to the installed files: processes, tasks, programs, permissions,
// rights, the registry, the files.
void RemoveWhatTheInstallMade() {
    Ignoring([] {
        if (Interactive()) {
            if (Forms().PleaseWait) Forms().PleaseWait();
            // Lets the waiting form paint before Sleep blocks the thread.
            forms::DoEvents();
            Sleep(2000);
        }
        // Must precede the file work: with redirection on, a 32-bit process that names System32
        // reaches SysWOW64 instead.
        if ((Definition.SixtyFourBitMode == 1 || Definition.SixtyFourBitMode == 2) &&
            !installer::DisableFsRedirection())
            ShowNotice2(
                "64-Bit file redirection could not be disabled. The program will continue to uninstall, but it may "
                "not uninstall correctly!");
        CloseConflictingProcesses();
    });
    ProcessUninstallTasks();
    RunUninstallPrograms();
    ProcessAclCustomLines();
    RestoreAccountRights();
    SelectRegistryItemView();
    if (!Question.NOREGISTRYPROCESS) {
        RestoreRegistryKeys();
        RestoreRegistryValues();
        DeleteRegistryValues();
    }
    DeleteRegistryKeys();
    // The registry steps above ran in the view chosen for the registry items; the files are
    // handled under the general one.
    SelectRegistryViewFor64BitMode();
    RemoveInstalledFiles();
    // Set last, so that a run broken off earlier does all these steps again.
    MarkFilesRemoved();
}

void RemovalSteps() {
    SetProgramFolder();
    Hourglass(true);
    DetectProgramFilesFolder();
    FindVirtualStoreTwin();
    // Written ahead: a removal cut short leaves no working copy past the next restart.
    ScheduleOwnDeletion();
    // Asked once, before anything is removed; the leftover scan, the way back in and the closing
    // step all work with this same program.
    const std::string entryProgram = ListedEntryProgram();
    // A removal cut short once the files were gone goes on with the backups.
    if (!FilesRemoved()) RemoveWhatTheInstallMade();
    installer::StopHereForTests("uninstaller: files removed");
    // Selected again because a resumed run skips RemoveWhatTheInstallMade.
    SelectRegistryViewFor64BitMode();
    Ignoring([] {
        RestoreOverwrittenFiles();
        SystemFileBackups();
        // SystemFileBackups leaves its backup files in the list. If the scan below is skipped,
        // ShownLeftovers would offer them as leftovers.
        FoundList.clear();
        if (Definition.IsPatch()) RemoveFromPatchList(Question.ActualCurDir + "\\qormpatch.dat");
    });
    installer::StopHereForTests("uninstaller: backups restored");
    // For a patch or a folder that must not be emptied the list stays empty, so nothing is offered
    // for removal.
    if (!Definition.IsPatch() && ProgramFolderMayBeEmptied()) ScanLeftovers(EntryFiles(entryProgram));
    DecideOnLeftovers(entryProgram);
    TakeBackWrittenAhead(entryProgram);
    FoundList.clear();
    if (State.TwinUsed) RemoveDirectory((State.VirtualStoreBase + "\\" + State.ProgramFolderName).c_str());
    // Near the end on purpose: if a step above fails the run, the patch keeps its line in the
    // program's file.
    if (!installer::Trim(Definition.ADDEDAUTORUNUNINSTALLTO).empty())
        RemovePatchFromProgram(Definition.ADDEDAUTORUNUNINSTALLTO);
    // Makes the shell reload file associations and icons.
    if (State.ClassesRootTouched || Definition.UNINSTALLSHELLREFRESH == 1)
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

[[noreturn]] void FailRun() {
    Question.TheCaptionLine = UninstallerText(17);
    ScheduleDeleteLaterFolders();
    if (Interactive()) {
        ShowNotice2(Question.TheCaptionLine);
        // The user has seen the notice, so the code is 0; an automatic run reports its failure
        // only through the 2 below.
        ExitUninstaller(0);
    }
    ExitUninstaller(2);
}

}  // namespace

bool ProgramFolderMayBeEmptied() {
    // Guards the deletion of all files in the folder. Example: "C:\Windows\App" is refused for
    // lying inside the Windows folder. The Program Files folder is refused by the last test, which
    // compares for equality and so lets its subfolders pass.
    const std::string& folder = Question.ActualCurDir;
    return !Definition.IsPatch() && !folder.empty() && !IsProtectedFolder(folder) &&
           !LiesInside(folder, State.WindowsFolder) && !LiesInside(folder, State.SystemFolder) &&
           !LiesInside(folder, State.SysWow64Folder) && !win32::EqualsNoCase(folder, State.ProgramFilesFolder);
}

void RunUninstall() {
    try {
        RemovalSteps();
    } catch (const installer::InstallerExit&) {
        throw;
    } catch (...) {
        ReportCaughtError("the removal failed");
        FailRun();
    }
    // Reached only after a full run, since FailRun does not return.
    if (Interactive() && Forms().ShowComplete) Forms().ShowComplete();
}

}  // namespace uninstaller
