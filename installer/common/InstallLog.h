#pragma once
// The install log: one text file per run, "Install Log-" + the program name without
// special characters + ".txt", written line by line (CR LF). The helpers below own
// its name, its place, the critical-error block and the temporary helper files that
// are removed when it closes. Failures are ignored, except that a log that cannot be
// opened anywhere ends the installer (exit code 6).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace installer {

// Where the log may go. The installer's state that decides it lives above this module
// (the setup definition's NAME, the install form's folders), so the caller hands it in.
struct LogPlace {
    std::string ProgramName;    // NAME
    std::string SourceFolder;   // the installation source folder (InitCurrentDir)
    std::string ProgramFolder;  // the chosen program folder (ProgramPath); may be empty
};

struct InstallLogState {
    std::string LogFileName;                    // "Install Log-<safe name>.txt"
    std::string LogFilePath;                    // the log in use; empty before the first OpenInstallLog
    std::string ProgramFolder;                  // of the place the log was opened for
    std::vector<std::string> AddedHelperFiles;  // see AddTemporaryHelperFile
};

extern InstallLogState InstallLogFiles;

// Deletes stale logs of the name in the temp, source, program and Windows folders
// (keeping their bytes for DeleteInstallLog), then opens (replacing) the log in the source folder (the temp folder when
// the source lies inside it), else the program folder, else the temp folder, else the Windows folder. When none can be
// written: the notice "Setup Error: The Installation Log file cannot be created.  The program cannot be installed."
// (silent: the short text in the silent error file), exit code 6, ExitInstaller.
void OpenInstallLog(const LogPlace& place);

bool InstallLogIsOpen();

// One line ending in CR LF in the open log; nothing when no log is open.
void WriteLogLine(const std::string& text);

// Step lines: the date and time in the system's general format (short date, a blank,
// time), then the text, which begins " - ". A phase is framed by " - BEGIN <name>" and
// " - END <name>" step lines, and a blank line follows its end.
std::string StepLineTime();
void LogStep(const std::string& text);
// Called with the text of every step line after it is written (null: none). A test
// raises a run-time error or acts as the user at a chosen step through it.
void SetStepLineObserver(std::function<void(const std::string&)> observer);
// Called with the text of every step line, before the observer (null: none): the run
// keeps its journal there, step by step (RunJournal.h).
void SetStepLineHook(void (*hook)(const std::string& text));
void LogBlankLine();
// The lines of a run of copies may be held back and written together: one write for
// many files. While a HeldLogLines lives, every line waits (none while a step observer
// is set); held lines are written when the last hold ends (also by an exception), when
// 64 KB wait, when the log closes, by FlushInstallLog and while an UnheldLogLines lives.
// A holder lets them out before anything that may show a window, start a program or
// let the forms run: whenever anyone else can read the log, it holds every line.
class HeldLogLines {
public:
    HeldLogLines();
    ~HeldLogLines();
    HeldLogLines(const HeldLogLines&) = delete;
    HeldLogLines& operator=(const HeldLogLines&) = delete;
};
// Within a hold, a stretch whose lines are written at once (registration, a box).
class UnheldLogLines {
public:
    UnheldLogLines();
    ~UnheldLogLines();
    UnheldLogLines(const UnheldLogLines&) = delete;
    UnheldLogLines& operator=(const UnheldLogLines&) = delete;
};
// Writes the held lines, up to the first open mark.
void FlushInstallLog();
// Whether lines are held now.
bool LogLinesHeld();
// A place among the held lines for lines that are decided later (the outcome of a copy
// still under way): every line held after it waits until it closes. Only while lines
// are held, and each mark is closed (by a LinesAtMark) or dropped before the hold ends.
using LogMark = std::uint64_t;
LogMark MarkHeldLines();
// While it lives, lines go to the mark's place; the mark closes when it ends.
class LinesAtMark {
public:
    explicit LinesAtMark(LogMark mark);
    ~LinesAtMark();
    LinesAtMark(const LinesAtMark&) = delete;
    LinesAtMark& operator=(const LinesAtMark&) = delete;

private:
    LogMark mark_;
};
// Drops the lines held after the open mark, with its later marks (the events they
// told are undone): the next lines follow the mark's own.
void DropLinesAfter(LogMark mark);
void LogPhaseBegin(const std::string& name);
void LogPhaseEnd(const std::string& name);

// The critical-error block for the error being handled.
void LogCriticalError(long errorNumber, const std::string& errorDescription);

// Closes the log, makes it read-only when it lies in the program folder, and deletes
// the temporary helper files.
void CloseInstallLog();

// Closes the log, clears its attributes and deletes it; the earlier logs of the name
// that the open deleted come back as they were.
void DeleteInstallLog();

// The helpers the installer may have placed in TempFolder (and the Permissions helper
// in the logged-on user's temp folder), deleted when the log closes and at exit.
// AddTemporaryHelperFile adds one more name (the uninstaller's temporary copy ...).
void AddTemporaryHelperFile(const std::string& fileName);
void DeleteTemporaryHelperFiles();

// Closes the log without touching anything else (the exit path's "close all files").
void CloseLogFile();

}  // namespace installer
