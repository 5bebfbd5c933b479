/*
 * Finds the running processes that would get in the way of a patch or upgrade, then ends them or
 * leaves them. One list of names and ids, taken at the start, passes through the marking
 * functions, which add their hits to the shared ProcessesToClose. Whether that list is empty at
 * the end decides if the question comes up at all. Targets outside the program folder are checked
 * one by one, the program folder and the old version's folder as a whole. The file searches share
 * FoundFiles, so each result must be used before the next search.
 */
#include "installer/run/RunningProcesses.h"

#include <string>
#include <vector>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/Notices.h"
#include "installer/common/ProcessLists.h"
#include "installer/common/TerminateProcesses.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// Also waited after an attempt that failed, when the run goes on all the same.
constexpr int kWaitAfterEnding_s = 8;

// Two lists in step: Names[i] and Ids[i] belong to the same process.
struct ProcessList {
    std::vector<std::string> Names;
    std::vector<std::string> Ids;
};

// Marks the processes that run file; true when the kill list grew.
bool MarkFile(const std::string& file, const ProcessList& list) {
    // ProcessesToClose collects the hits of the whole check, so only its growth, not its being
    // filled, tells that this file had one.
    const std::size_t before = ProcessesToClose.size();
    MarkProcessesToClose(file, 0, list.Names, list.Ids);
    return ProcessesToClose.size() > before;
}

// As MarkFile, but the -1 in place of 0 has the processes matched by folder.
bool MarkFolder(const std::string& folder, const ProcessList& list) {
    const std::size_t before = ProcessesToClose.size();
    MarkProcessesToClose(folder, -1, list.Names, list.Ids);
    return ProcessesToClose.size() > before;
}

// 64-bit Windows XP and Server 2003 list some processes by name only, so a folder is
// tested program by program.
bool OldX64Windows() { return OsInfo.Is64BitWindows && OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion > 0; }

// A target outside the program folder: the file itself, or each file its wildcard finds.
void MarkTarget(const InstallFileItem& record, const ProcessList& list) {
    // A wildcard target is split at its "*.": "C:\Data\*.dll" has it at 8, which gives the folder
    // "C:\Data\" and the pattern "*.dll".
    const std::size_t star = record.Target.find("*.");
    if (star == std::string::npos) {
        if (MarkFile(record.Target, list)) LogStep(" - Interferring Process: " + record.Target);
        return;
    }
    const std::string folder = star > 1 ? record.Target.substr(0, star) : "";
    std::string pattern = record.Target.substr(star);
    // A rest with a space, such as "*.dll *.ocx", is not used as one pattern; the search widens to
    // all files instead, so it may check more files than the target names.
    if (pattern.find(' ') != std::string::npos) pattern = "*.*";
    // The mark for subfolders stands in the record's Source, not in the Target that is searched.
    const bool recursive = Holds(UCase(record.Source), "<RECURSIVE>");
    // A cut list checks its first 100,000 files: more programs than any setup installs.
    (void)FindFiles(folder, pattern, FindKind::Files, recursive, false, false);
    for (const std::string& file : FoundFiles)
        if (MarkFile(file, list)) LogStep(" - Interferring Process: " + file);
}

// A whole folder; true when a process of it was found.
bool MarkWholeFolder(const std::string& folder, const std::string& hitText, const ProcessList& list) {
    if (Trim(folder).empty()) return false;  // would take every process
    // Elsewhere one call covers the whole folder, so the log can name only the folder and not the
    // files that were hit.
    if (!OldX64Windows()) {
        if (!MarkFolder(folder, list)) return false;
        LogStep(hitText + "One or more files in: " + folder);
        return true;
    }
    LogStep(" - XP x64/2003 x64 special process test code is being used");
    bool found = false;
    (void)FindFiles(folder, "*.*", FindKind::Files, true, false, false);  // cut: as above
    // A copy, so that the loop does not depend on the shared list that the next search fills anew.
    const std::vector<std::string> files = FoundFiles;
    for (const std::string& file : files) {
        if (!Holds(UCase(file), ".EXE") || !MarkFile(file, list)) continue;
        LogStep(" - Interferring Process: " + file);
        found = true;
    }
    return found;
}

void LogProcessList(const ProcessList& list) {
    LogStep(" - We got the currently running processes");
    LogStep(" - **BEGIN RUNNING PROCESSES**");
    // Stops at the end of the shorter list, so a name without an id is not logged.
    for (std::size_t i = 0; i < list.Names.size() && i < list.Ids.size(); ++i)
        LogStep(" - " + list.Names[i] + "    ProcID:" + list.Ids[i]);
    LogStep(" - **END RUNNING PROCESSES**");
}

// Marks every process that holds a file of the run; true when one runs from the
// program folder.
bool MarkInterferingProcesses(const ProcessList& list) {
    LogStep(" - Check to see if any non-install folder files from the target paths are running");
    const std::string programPath = UCase(Install.ProgramPath);
    // Targets with the program folder in their path are left out, compared in upper case, because
    // the check of the whole folder below covers them.
    for (const InstallFileItem& record : Setup.InstallFiles)
        if (!Holds(UCase(record.Target), programPath)) MarkTarget(record, list);
    LogStep(" - Check if any install folder files are currently running processes");
    const bool inFolder = MarkWholeFolder(Install.ProgramPath, " - Inteferring Process: ", list);
    // An upgrade into the same folder would only repeat the check just made. A blank old folder
    // does no harm, as MarkWholeFolder turns it away.
    if (UCase(RunState.OldVersionFolder) != programPath) {
        LogStep(" - Check if any patch/upgrade path files are currently running processes");
        // The result is dropped on purpose: the return value speaks of the program folder alone,
        // while the hits still reach ProcessesToClose.
        MarkWholeFolder(RunState.OldVersionFolder, " - Interferring Process: ", list);
    }
    ResetFileList();
    return inFolder;
}

// When some processes stay open, only a patch with SilentMode 2 stops here; every other run goes
// on after the notice or, with SilentMode 2, after the log line alone.
void EndMarkedProcesses() {
    LogStep(" - User wants them to end, so we'll kill the processes");
    if (TerminateListedProcesses()) {
        LogStep(" - Processes killed successfully - now continuing");
    } else {
        LogStep(
            " - One or more processes couldn't be stopped - alert user to close their programs manually, then "
            "continue");
        Install.TheCaptionLine =
            "One or more of the processes that needed to be closed for install to be successful, couldn't be ended. "
            "It is recommended that you manually close all of your non-Setup-related open programs before clicking "
            "OK.";
        // The error file is written and the log closed before ExitInstaller, and the exit code is
        // set by then too.
        if (PatchRun() && Globals.SilentMode == 2) {
            WriteSilentErrorFile(
                "One or more of your open processes needed to be closed for install to be successful, but couldn't "
                "be automatically ended.");
            CloseInstallLog();
            Globals.ExitCode = EXIT_PROCESSES_STAY_OPEN;
            ExitInstaller();
        }
        // A very silent install has nobody to read it; the log holds it.
        if (Globals.SilentMode != 2) ShowNotice(Install.TheCaptionLine);
    }
    WaitSeconds(kWaitAfterEnding_s);
}

// Declining stops the run only when three things hold together: a process runs from the program
// folder, the run is an upgrade, and old and new folder are the same apart from case. An upgrade
// from "C:\App" to "C:\App2" goes on with the processes left open.
void KeepMarkedProcesses(bool inFolder) {
    if (inFolder && UpgradeRun() && UCase(Install.ProgramPath) == UCase(RunState.OldVersionFolder)) {
        LogStep(
            " - The user doesn't want them to end, but this is an upgrade where the OLD folder and NEW folder are the "
            "same and one of the processes is in the folder - cannot continue.");
        Install.TheCaptionLine =
            "Because of the nature of this upgrade, since you chose not to end the interferring processes, the "
            "upgrade cannot continue.  You should manually close all open programs and then try again.";
        ShowNotice(Install.TheCaptionLine);
        CloseInstallLog();
        Globals.ExitCode = EXIT_PROCESSES_STAY_OPEN;
        ExitInstaller();
    }
    LogStep(" - User doesn't want them to end, so we'll leave the processes alone");
}

}  // namespace

// When the processes can't be listed, nothing is marked here, and the run goes on unless
// ProcessesToClose already held something.
void CheckRunningProcesses() {
    LogStep(" - Since this is a patch or upgrade, check to see if any running processes match any of the target paths");
    LogStep(" - First we are going to see if we can get the running processes");
    ProcessList list;
    // Matters only when the user declines; KeepMarkedProcesses then needs it to tell whether the
    // upgrade can go on.
    bool inFolder = false;
    if (ListRunningProcesses(list.Names, list.Ids, OsInfo.OsPlatformId, OsInfo.OsMajorVersion, OsInfo.OsMinorVersion,
                             OsInfo.Is64BitWindows)) {
        LogProcessList(list);
        inFolder = MarkInterferingProcesses(list);
    }
    if (ProcessesToClose.empty()) {
        LogStep(" - No problematic currently running processes found");
    } else {
        LogStep(" - One or more interferring currently running processes found - prompt user to end them");
        // Passive and silent installs answer Yes without showing the question.
        if (Globals.SilentMode != 0 || AskToClosePrograms())
            EndMarkedProcesses();
        else
            KeepMarkedProcesses(inFolder);
    }
    LogBlankLine();
}

}  // namespace installer
