/*
 * Runs the copy step: it takes the setup's file records in order and sends each down the
 * system-file or the plain path. What is known of the record in hand lies in the shared Current,
 * which ProcessRecord refills; a changed redirection outlives its record and is put back by the
 * next one or by EndOfStep. A record is left early by exception: RecordEnded goes on to the next
 * record, StrictFailure ends the step in FailCopy. Copies overlap and log lines are held during
 * the loop, so both are brought up to date before the bar advances or waiting input is handled.
 */
#include "installer/run/CopyFiles.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/CreateFolder.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/run/CopyPipeline.h"
#include "installer/run/CopyStep.h"
#include "installer/run/FatalErrorTail.h"
#include "installer/run/FileBackups.h"
#include "installer/run/InUseFiles.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Rollback.h"
#include "installer/settings/SetupSettings.h"
#include "win32/MessageQueue.h"

namespace installer {

namespace copystep {

Step Current;

bool Contains(std::string_view text, std::string_view part) {
    // An empty part matches nothing; otherwise a folder that is not set could be found in every
    // path.
    return !part.empty() && FindInUpper(text, UCase(part)) != std::string::npos;
}

bool NamesVersionedFile(std::string_view path) {
    // Tries every dot and not just the last, so "A.DLL.BAK" counts as well.
    for (std::size_t at = path.find('.'); at != std::string_view::npos; at = path.find('.', at + 1))
        if (StandsInUpperAt(path, at, ".DLL") || StandsInUpperAt(path, at, ".OCX")) return true;
    return false;
}

// Does not return. A lax record just ends here, while alwaysStrict is for failures that would
// spoil the records after it too, such as a redirection that cannot be put back.
void Raise(long number, const std::string& description, bool alwaysStrict) {
    if (alwaysStrict || Current.Strict) throw StrictFailure{{number, description}};
    throw RecordEnded{};
}

// Returns, with false, just where the failure is passed over: for attributes, and for the
// operations other than deletes in a lax record. A failed delete leaves by exception whatever the
// record's error mode is.
bool Failed(Operation operation, const VbError& error) {
    if (operation == Operation::SetAttributes) return false;
    if (operation == Operation::DeleteVersioned || operation == Operation::DeleteSingle ||
        operation == Operation::DeleteWildcard) {
        // What follows may show a window or start a program.
        const UnheldLogLines unheld;
        // A file that cannot be deleted is in use: it is replaced at the next restart,
        // which a current-user install cannot arrange.
        if (Globals.InstallMode == 2) throw StrictFailure{error, false};
        // A pending copy of an earlier install still waits for its restart.
        do ++RunState.InUseCount;
        while (FileExists(PendingCopyPath(RunState.InUseCount)));
        // Only a versioned file hands on its bitness and whether it is to stay unregistered; the
        // others go in with all three flags false.
        if (operation == Operation::DeleteVersioned) {
            LogStep(Current.Is64 ? " - Call InUseProcess (64-bit)" : " - Call InUseProcess (32-bit)");
            InUseProcess(RunState.InUseCount, Current.Source, Current.Target, true, Current.Is64,
                         Current.RegMark == "<NOREG>");
        } else {
            InUseProcess(RunState.InUseCount, Current.Source, Current.Target, false, false, false);
            InstallRecords.InstalledFiles.push_back(Current.Target);
        }
        LogStep(" - Done processing this file");
        // Ends strict records too: a replacement put off to the restart is no failure.
        throw RecordEnded{};
    }
    if (Current.Strict) throw StrictFailure{error};
    return false;
}

void LetFormsRun() {
    // Only something waiting can open a box.
    if (GetQueueStatus(QS_ALLINPUT) != 0) {
        // DoEvents may run a handler that opens a box, so the copies are finished and the log is
        // flushed by then. With an empty queue both stay pending, which keeps the overlap going
        // from record to record.
        FinishCopies();
        FlushInstallLog();
    }
    forms::DoEvents();
}

// The default is what the setup chose: redirection on for a 32-bit install, off with
// INSTALLAS64BIT. Nothing happens unless a record changed it on 64-bit Windows. previouslyText
// only words the log lines.
void RestoreDefaultRedirection(const char* previouslyText) {
    if (!Current.RedirectionChanged || !OsInfo.Is64BitWindows) return;
    const std::string previously = previouslyText;
    if (!Setup.INSTALLAS64BIT) {
        LogStep(" - Previously a " + previously + " turned off 64-bit filesystem redirection so it must be re-enabled");
        if (RevertFsRedirection() == 0) {
            LogStep(
                " - ERROR: 64-bit redirection could not be re-enabled.  Install MUST be cancelled as the "
                "installation otherwise will not be correct!");
            // Thrown for lax records as well, since the records that follow would reach the wrong
            // system folder.
            Raise(250, "64-bit redirection could not be re-enabled", true);
        }
        LogStep(" - 64-bit filesystem redirection turned back on successfully");
    } else {
        LogStep(" - Previously a " + previously +
                " turned on 64-bit filesystem redirection so it must be turned back off");
        if (DisableFsRedirection() == 0) {
            LogStep(
                " - ERROR: 64-bit redirection could not be turned back off.  Install MUST be cancelled as the "
                "installation otherwise will not be correct!");
            Raise(250, "64-bit redirection could not be turned back off", true);
        }
        LogStep(" - 64-bit filesystem redirection turned back off successfully");
    }
    // Reached only when the switch worked; after a failure the flag stays set.
    Current.RedirectionChanged = false;
}

void LogAlreadyInProgramFolder(const std::string& file) {
    LogStep(" - File: " + file + " already exists in program folder - we're going to abort and bring up message.");
}

}  // namespace copystep

namespace {

using namespace copystep;

const char* const kFilesExistSilent =
    "One or more of the files that need to be installed already exist in the target folder.";

// Records are counted from 1, so 0 matches none of them when no uninstaller entry is reserved.
std::size_t UninstallerRecordIndex() { return Setup.UninstallerEntryReserved == 1 ? 1 : 0; }

// Whether target names an entry below folder by plain names ("." and ".." would
// lead out of it).
bool PlainlyBelow(const std::string& target, const std::string& folder) {
    const std::string prefix = UCase(AddBackslash(folder));
    if (!StartsWith(UCase(target), prefix)) return false;
    // Starts at the prefix's closing backslash, so the first name looked at is the one right below
    // folder: for C:\APP and C:\APP\SUB\A.TXT the names are SUB and A.TXT.
    for (std::size_t at = prefix.size() - 1; at != std::string::npos; at = target.find_first_of("\\/", at + 1)) {
        const std::size_t end = target.find_first_of("\\/", at + 1);
        const std::string name = target.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        // Refuses names of nothing but dots and blanks, and the empty name between two slashes.
        // C:\APP\..\A.TXT passes the prefix test but ends here at "..".
        if (name.find_first_not_of(". ") == std::string::npos) return false;
    }
    return true;
}

// Records that would overwrite a file already in the program folder, whatever their
// overwrite mode (wildcards are found during the copy, the uninstaller and system files
// are replaced by version); the log names each.
bool FilesAlreadyExist() {
    // A new program folder holds nothing: its files need no look each.
    const bool noProgramFolder = !Install.ProgramPath.empty() && !FolderExists(Install.ProgramPath);
    bool found = false;
    for (std::size_t r = 1; r <= Setup.InstallFiles.size(); ++r) {
        const InstallFileItem& record = Setup.InstallFiles[r - 1];
        if (noProgramFolder && PlainlyBelow(record.Target, Install.ProgramPath)) continue;
        if (FileExists(record.Target) && r != UninstallerRecordIndex() &&
            !Contains(record.Target, Folders.SystemFolder) && !Contains(record.Source, "*.") &&
            Contains(record.Target, Install.ProgramPath)) {
            LogAlreadyInProgramFolder(record.Target);
            found = true;
        }
    }
    return found;
}

// The run ends as a failed one: its log ends with the failure's block.
void TellFilesExist(bool rollback) {
    Install.TheCaptionLine = UiText(UI_TEXT_FILES_EXIST);
    if (rollback) RollbackInstall();
    LogCriticalError(58, "File already exists");
    // Silent mode 1 gets neither the box nor the error file; the log and the exit code still tell
    // of it.
    if (Globals.SilentMode == 0) ShowNotice(Install.TheCaptionLine);
    if (Globals.SilentMode == 2) WriteSilentErrorFile(kFilesExistSilent);
    Globals.ExitCode = EXIT_FILES_EXIST;
}

// Records at which the wizard's bar advances: every record below 11 records, else
// every (count / 11)th, at most 11.
std::vector<std::size_t> Checkpoints(std::size_t count) {
    // For 25 records the step is 2 and the points are 1, 3, 5 up to 21, where the limit of 11
    // stops the loop. From 11 records on there are always 11 points; with fewer, CopyFiles keeps
    // the difference in RemainingTicks.
    const std::size_t step = count < 11 ? 1 : count / 11;
    std::vector<std::size_t> points;
    for (std::size_t r = 1; r <= count && points.size() < 11; r += step) points.push_back(r);
    return points;
}

// The folder comes without its closing backslash, so C:\A.TXT gives "C:" and "A.TXT". A path
// without a backslash is all name, with an empty folder.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

void ProcessRecord(std::size_t r, const std::vector<std::size_t>& checkpoints) {
    const InstallFileItem& record = Setup.InstallFiles[r - 1];
    if (RunState.ShowProgressBar && std::find(checkpoints.begin(), checkpoints.end(), r) != checkpoints.end()) {
        FinishCopies();
        FlushInstallLog();  // the bar shows no more than the log holds
        AdvanceProgressBar();
    }
    ResetFileList();
    Current.Record = r;
    Current.Source = record.Source;
    Current.Target = record.Target;
    // The record's own error mode from its first line on.
    Current.Strict = record.ErrorMode > 0;
    LogBlankLine();
    LogStep(" - Processing file (ERROR MODE " + std::to_string(record.ErrorMode) + "): " + record.Source + "<TO>" +
            record.Target);
    if (Contains(record.Target, "<FOLDERNOTFOUND>")) {
        LogStep(" - ERROR: The folder could not be located - NOT copied.");
        // Skips a lax record and ends the install for a strict one.
        Raise(255, "The folder could not be located", false);
    }
    LogStep(" - Getting just the folder path and just the filename of the TARGET");
    std::tie(Current.TargetFolder, Current.TargetName) = SplitPath(record.Target);
    LogStep(" - Getting just the folder path and just the filename of the SOURCE");
    std::tie(Current.SourceFolder, Current.SourceName) = SplitPath(record.Source);
    LogStep(" - Starting Conditional Testing");
    // The record before may have left redirection changed; it goes back before this record's paths
    // are used.
    RestoreDefaultRedirection("file");
    Current.Is64 = Setup.INSTALLAS64BIT;
    if (Contains(record.Target, Folders.SystemFolder) || Contains(record.Target, "<SYSTEMFOLDER64BIT>") ||
        Contains(record.Target, "<SYSTEMFOLDER32BIT>"))
        ProcessSystemRecord();
    else
        ProcessPlainRecord();
}

// The failure path of a strict record: the rollback, the message, exit code 3.
[[noreturn]] void FailCopy(const StrictFailure& failure) {
    CloseBackupIndexes();
    VbError error = failure.Error;
    // The folder's own error tells the cause better than the one thrown after it, so it takes its
    // place.
    if (FolderCreation.CreateFolderFailed)
        error = {FolderCreation.CreateFolderErrorNumber, FolderCreation.CreateFolderErrorText};
    EndWithFatalError(FatalFailure{failure.Logged ? std::optional<VbError>(error) : std::nullopt, true,
                                   UiText(UI_TEXT_INSTALL_ERROR), "An error occurred while trying to install.",
                                   EXIT_FILE_COPY_FAILED});
}

void EndOfStep() {
    // Brings the bar to its end: with 4 records the loop has 4 checkpoints, and RemainingTicks
    // adds the other 7.
    for (int i = 0; i < Current.LeftoverTicks + Current.RemainingTicks; ++i) AdvanceProgressBarAlways();
    // Closed before the rollback below, which copies files back by these indexes.
    CloseBackupIndexes();
    // The last record has no next one to put redirection back for it. A failure here still reaches
    // FailCopy, as CopyFiles calls this inside its outer try.
    RestoreDefaultRedirection("system file");
    // Set during the loop when a file turned out to exist already; by now files may have been
    // copied, hence the rollback.
    if (RunState.CopyAborted) TellFilesExist(true);
}

}  // namespace

void CopyFiles() {
    Current = Step{};
    LogStep(" - VersionInfo object initiated");
    RunState.OverwrittenCount = 0;
    RunState.OverwriteBackupNumber = 0;
    ResetFileBackups();
    // A patch is there to replace installed files, so this check would refuse it.
    if (Setup.TYPE != "Patch") {
        LogStep(" - Check to see if any files to copy already exist in the path the user wants to install to");
        RunState.CopyAborted = false;
        if (FilesAlreadyExist()) {
            RunState.CopyAborted = true;
            TellFilesExist(false);
            // Returns normally with nothing copied; CopyAborted and the exit code are what tell
            // the caller.
            return;
        }
    }
    RunState.SystemBackupCount = 0;
    InstallRecords.CreatedFolders.clear();
    InstallRecords.InstalledFiles.clear();
    InstallRecords.ReplacedFiles.clear();
    InstallRecords.UnregisteredFiles.clear();
    const auto checkpoints = Checkpoints(Setup.InstallFiles.size());
    Current.RemainingTicks = 11 - static_cast<int>(checkpoints.size());
    LogStep(" - Start looping through files to install");
    try {
        {
            // The records' lines go out together where nothing can show them meanwhile.
            const HeldLogLines held;
            // Declared after held and so destroyed before it: the overlapping ends while the log
            // lines are still held.
            const OverlappingCopies copies;
            try {
                for (std::size_t r = 1; r <= Setup.InstallFiles.size() && !RunState.CopyAborted; ++r) {
                    try {
                        ProcessRecord(r, checkpoints);
                    } catch (const RecordEnded&) {
                    } catch (const VbError& error) {
                        // Passes the error over in a lax record. In a strict one it throws
                        // StrictFailure out of this handler, to the catch around the loop.
                        Failed(Operation::Other, error);
                    }
                    LetFormsRun();  // the forms repaint during the step
                }
                // Inside the try, so a strict failure of the last copies takes the same way as one
                // from the loop.
                FinishCopies();
            } catch (const StrictFailure& failure) {
                throw FirstFailure(failure);
            }
        }
        EndOfStep();
    } catch (const StrictFailure& failure) {
        // The inner block has been left by now, so copies and held are gone before the rollback
        // starts and the failure is logged.
        FailCopy(failure);
    }
}

}  // namespace installer
