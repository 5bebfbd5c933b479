/*
 * Writes the install log through one buffer, g_held: without a hold a line is flushed as soon as
 * it is added, within a hold it waits. OpenInstallLog sets aside earlier logs of the name and
 * takes the first folder where the file can be created; DeleteInstallLog removes the run's log and
 * puts the earlier ones back. The handle, the hold counts and the mark being filled are shared by
 * all the functions here without a lock, so calls belong on one thread.
 */
#include "installer/common/InstallLog.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/HeldLines.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RunHelperFolder.h"
#include "installer/common/LogSafeName.h"
#include "installer/common/Notices.h"
#include "installer/common/VbText.h"
#include "win32/DateTime.h"
#include "win32/FileSystem.h"

namespace installer {

InstallLogState InstallLogFiles;

namespace {

// INVALID_HANDLE_VALUE stands for "no log open"; InstallLogIsOpen tests nothing else.
HANDLE g_log = INVALID_HANDLE_VALUE;
std::function<void(const std::string&)> g_stepObserver;
void (*g_stepHook)(const std::string&) = nullptr;
int g_holds = 0;                             // HeldLogLines alive
int g_unheld = 0;                            // UnheldLogLines alive
HeldLines g_held;                            // lines held back, each ending in CR LF
std::optional<LogMark> g_fillingMark;        // where lines go while a LinesAtMark lives
constexpr std::size_t kHeldBytes = 1 << 16;  // written when this many wait

// The last step line time told while lines are held, by the second it stands for:
// a step tells many lines a second, and the formats stay as they are meanwhile.
struct LineTime {
    SYSTEMTIME at{};
    std::string text;
};
std::optional<LineTime> g_lineTime;

// Milliseconds are left out, since the line time shows none. The second is compared first because
// it changes soonest.
bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wSecond == b.wSecond && a.wMinute == b.wMinute && a.wHour == b.wHour && a.wDay == b.wDay &&
           a.wMonth == b.wMonth && a.wYear == b.wYear;
}

void Write(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(g_log, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// A step observer switches holding off, so the log's lines are already written when it is called.
bool Holding() { return g_holds > 0 && g_unheld == 0 && !g_stepObserver; }

std::string In(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// DeleteFile refuses a read-only file, and CloseInstallLog makes a log in the program folder
// read-only, so the attributes are cleared first.
void ClearAndDelete(const std::string& path) {
    SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(path.c_str());
}

// Logs of the name that the open deleted (an earlier install's, kept): a run that gives
// up its own log puts them back as they were.
struct EarlierLog {
    std::string path;
    std::string bytes;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
};
std::vector<EarlierLog> g_earlierLogs;

void SetAsideEarlierLog(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    // The attributes were read before ClearAndDelete resets them, so a read-only log can come back
    // read-only.
    if (auto bytes = ReadWholeFile(path)) g_earlierLogs.push_back({path, std::move(*bytes), attributes});
    ClearAndDelete(path);
}

void PutBackEarlierLogs() {
    // Only a free path is filled, so a file that is there by now is not overwritten.
    for (const EarlierLog& log : g_earlierLogs)
        if (GetFileAttributes(log.path.c_str()) == INVALID_FILE_ATTRIBUTES && WriteWholeFile(log.path, log.bytes))
            SetFileAttributes(log.path.c_str(), log.attributes);
    g_earlierLogs.clear();
}

bool TryOpen(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string path = In(folder, InstallLogFiles.LogFileName);
    InstallLogFiles.LogFilePath = path;
    // Others may read the log while it is open, but not write or delete it. CREATE_ALWAYS empties
    // an existing file, which is why earlier logs are set aside before this.
    g_log = CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    return g_log != INVALID_HANDLE_VALUE;
}

}  // namespace

void OpenInstallLog(const LogPlace& place) {
    // A log still open gets its waiting lines and is closed before the name and path change to the
    // new one's.
    CloseLogFile();
    InstallLogFiles.ProgramFolder = place.ProgramFolder;
    InstallLogFiles.LogFileName = "Install Log-" + GetLogSafeName(place.ProgramName) + ".txt";
    const std::string staleIn[] = {Folders.TempFolder, place.SourceFolder, place.ProgramFolder, Folders.WindowsFolder};
    g_earlierLogs.clear();
    // The same folder may be listed twice, such as source and program folder; the second time the
    // file is already gone and is not recorded again.
    for (const auto& folder : staleIn)
        if (!folder.empty()) SetAsideEarlierLog(In(folder, InstallLogFiles.LogFileName));

    // A setup run from below the temp folder (an unpacked archive) leaves its log there.
    const bool belowTemp = !Folders.TempFolder.empty() && Holds(place.SourceFolder, Folders.TempFolder);
    // With a source below the temp folder the order is temp, program, temp again, Windows;
    // otherwise source, program, temp, Windows. Empty folders are passed over by TryOpen.
    const std::string tries[] = {belowTemp ? Folders.TempFolder : place.SourceFolder, place.ProgramFolder,
                                 Folders.TempFolder, Folders.WindowsFolder};
    for (const auto& folder : tries)
        if (TryOpen(folder)) return;

    ShowNoticeOrSilentError(
        "Setup Error: The Installation Log file cannot be created.  The program cannot be installed.",
        "The Installation Log file cannot be created.");
    Globals.ExitCode = EXIT_LOG_NOT_CREATED;
    ExitInstaller();
}

bool InstallLogIsOpen() { return g_log != INVALID_HANDLE_VALUE; }

namespace {

// One line of the pieces, in order, with no text made to join them.
void WriteLinePieces(std::initializer_list<std::string_view> pieces) {
    // Lines are dropped here when no log is open, so callers need not ask first.
    if (!InstallLogIsOpen()) return;
    if (g_fillingMark)
        g_held.AppendAt(*g_fillingMark, pieces);
    else
        g_held.Append(pieces);
    // Even this flush can leave lines waiting: TakeWritable stops at the first open mark, and what
    // follows stays until that mark closes or is dropped.
    if (!Holding() || g_held.Size() >= kHeldBytes) FlushInstallLog();
}

}  // namespace

void WriteLogLine(const std::string& text) { WriteLinePieces({text, "\r\n"}); }

void FlushInstallLog() {
    if (g_held.Size() == 0) return;
    // The reference holds only until the next call on g_held, so the bytes are written straight
    // away. With no log open they are taken out and dropped.
    const std::string& writable = g_held.TakeWritable();
    if (InstallLogIsOpen() && !writable.empty()) Write(writable);
}

bool LogLinesHeld() { return Holding(); }

LogMark MarkHeldLines() { return g_held.AddMark(); }

// There is room for one mark only, so two of these must not live at once: the end of the inner one
// would send the outer one's lines to the end of the log.
LinesAtMark::LinesAtMark(LogMark mark) : mark_(mark) { g_fillingMark = mark; }

LinesAtMark::~LinesAtMark() {
    // The mark stops being filled before it closes, so no line can go to a closed mark. The flush
    // then writes what the mark kept back, if no hold is on any more.
    g_fillingMark.reset();
    g_held.Close(mark_);
    if (!Holding()) FlushInstallLog();
}

void DropLinesAfter(LogMark mark) { g_held.DropAfter(mark); }

HeldLogLines::HeldLogLines() {
    // Only the outermost hold forgets the kept time text, so a new hold formats it afresh.
    if (g_holds++ == 0) g_lineTime.reset();
}

HeldLogLines::~HeldLogLines() {
    // Holds may nest: with two alive, the end of the first only lowers the count to 1, and the
    // lines are written when it reaches 0.
    if (--g_holds == 0) FlushInstallLog();
}

UnheldLogLines::UnheldLogLines() {
    ++g_unheld;
    // Lines already waiting go out now, ahead of those written during the stretch.
    FlushInstallLog();
}

UnheldLogLines::~UnheldLogLines() { --g_unheld; }

namespace {

// The step line time into the held one's place (see LineTime) or into made.
const std::string& LineTimeText(std::string& made) {
    // The result refers either to made or to the text kept in g_lineTime, so the caller must keep
    // made alive while using it.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Within a hold, a hundred step lines in the same second format the date and time once.
    if (g_holds > 0 && g_lineTime && SameSecond(g_lineTime->at, now)) return g_lineTime->text;
    char date[64] = {};
    char time[64] = {};
    GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date);
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, sizeof time);
    made = std::string(date) + " " + time;
    if (g_holds == 0) return made;
    // made is moved from here, so the kept text is returned instead.
    g_lineTime = LineTime{now, std::move(made)};
    return g_lineTime->text;
}

}  // namespace

std::string StepLineTime() {
    std::string made;
    return LineTimeText(made);
}

void SetStepLineObserver(std::function<void(const std::string&)> observer) { g_stepObserver = std::move(observer); }

void SetStepLineHook(void (*hook)(const std::string&)) { g_stepHook = hook; }

void LogStep(const std::string& text) {
    if (InstallLogIsOpen()) {
        std::string made;
        WriteLinePieces({LineTimeText(made), text, "\r\n"});
    }
    // The hook and the observer are called even when no log is open. Within a hold the hook may
    // run before its line is in the file.
    if (g_stepHook) g_stepHook(text);
    if (g_stepObserver) g_stepObserver(text);
}

void LogBlankLine() { WriteLogLine(""); }

void LogPhaseBegin(const std::string& name) { LogStep(" - BEGIN " + name); }

void LogPhaseEnd(const std::string& name) {
    LogStep(" - END " + name);
    LogBlankLine();
}

// Uses WriteLogLine rather than LogStep, so the block carries no times and calls neither hook nor
// observer.
void LogCriticalError(long errorNumber, const std::string& errorDescription) {
    WriteLogLine("**CRITICAL ERROR ENCOUNTERED!**");
    WriteLogLine("ERROR NUMBER: " + std::to_string(errorNumber));
    WriteLogLine("ERROR DESCRIPTION: " + Trim(errorDescription));
    WriteLogLine("");
    WriteLogLine("**INSTALL FAILED!**");
}

void CloseLogFile() {
    if (!InstallLogIsOpen()) return;
    // Flushing needs the handle, so it comes before CloseHandle; resetting the handle afterwards
    // makes a second call do nothing.
    FlushInstallLog();
    g_held.FreeTakenRoom();
    CloseHandle(g_log);
    g_log = INVALID_HANDLE_VALUE;
}

void CloseInstallLog() {
    CloseLogFile();
    const std::string& programFolder = InstallLogFiles.ProgramFolder;
    // TryOpen built LogFilePath with the same In call, so the two are equal when the log was
    // opened in the program folder. A log elsewhere stays writable.
    if (!programFolder.empty() && InstallLogFiles.LogFilePath == In(programFolder, InstallLogFiles.LogFileName))
        SetFileAttributes(InstallLogFiles.LogFilePath.c_str(), FILE_ATTRIBUTE_READONLY);
    DeleteTemporaryHelperFiles();
}

void DeleteInstallLog() {
    // The order matters: the open handle would block the deletion, and PutBackEarlierLogs skips a
    // path where a file still lies.
    CloseLogFile();
    if (!InstallLogFiles.LogFilePath.empty()) ClearAndDelete(InstallLogFiles.LogFilePath);
    PutBackEarlierLogs();
}

void AddTemporaryHelperFile(const std::string& fileName) { InstallLogFiles.AddedHelperFiles.push_back(fileName); }

void DeleteTemporaryHelperFiles() {
    // With an empty folder In would give "\name", a path in the root of the current drive, so an
    // unknown folder is skipped.
    if (!Folders.TempFolder.empty()) {
        for (const char* name : {"QORMTEMP.GIF", "QormAnimSupport.exe", "QormIU.EXE", "Qorm-SetACL.exe"})
            DeleteFile(In(Folders.TempFolder, name).c_str());
        for (const auto& name : InstallLogFiles.AddedHelperFiles) DeleteFile(In(Folders.TempFolder, name).c_str());
    }
    if (!Impersonation.UserTempFolder.empty()) DeleteFile(In(Impersonation.UserTempFolder, "Qorm-SetACL.exe").c_str());
    DeleteRunHelperFolder();
}

}  // namespace installer
