// Pending file operations and the simulated restart.
#include <fstream>
#include <mutex>
#include <sstream>

#include "OpenFiles.h"
#include "PendingOperations.h"
#include "RegistryStore.h"
#include "RegistryViews.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Registry.h"
#include "win32/SystemInfo.h"
#include "win32/WindowsPaths.h"

namespace win32::system {
namespace {

const KeyPath kSessionManager{"HKLM", "SYSTEM", "CurrentControlSet", "Control", "Session Manager"};
const char* kPendingValue = "PendingFileRenameOperations";

std::mutex g_restartMutex;  // guards g_requests and the pending list's read-modify-write
// The flags of each accepted ExitWindowsEx call, in call order; a simulated restart does not clear
// them.
std::vector<UINT> g_requests;

// Takes no lock itself, like WriteMultiString: callers hold g_restartMutex across the read and the
// write that follows, and locking it again here would deadlock.
std::vector<std::string> ReadMultiString() {
    std::vector<std::string> strings;
    for (const auto& v : ReadValues(kSessionManager)) {
        if (!EqualsNoCase(v.name, kPendingValue)) continue;
        std::string current;
        // Each NUL closes a string, an empty one included, because an empty target marks a
        // deletion. One deletion, stored as source, NUL, NUL, NUL, reads as source, "", ""; the
        // odd count shows that the last is the list's end, and it is dropped.
        for (const char c : v.data) {
            if (c == '\0') {
                strings.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
    }
    // The list ends with an empty string; pairs may hold empty targets.
    if (!strings.empty() && strings.size() % 2 == 1 && strings.back().empty()) strings.pop_back();
    return strings;
}

void WriteMultiString(const std::vector<std::string>& strings) {
    if (strings.empty()) {
        // An empty list is stored as no value at all, which ReadMultiString reads back as no
        // strings.
        RemoveValue(kSessionManager, kPendingValue);
        return;
    }
    std::string data;
    for (const auto& s : strings) data += s + '\0';
    data += '\0';
    bool existed = false;
    // WriteValue fails on a missing key, so the key has to be made first.
    CreateKeyFolders(kSessionManager, &existed);
    WriteValue(kSessionManager, RegistryValue{kPendingValue, REG_MULTI_SZ, data});
}

std::string Strip(const std::string& s) { return s.rfind("\\??\\", 0) == 0 ? s.substr(4) : s; }

// Runs one command and waits for it. A name starting with "!" defers the value's removal until the
// program has run; other values are removed before the start, so they are gone even if it fails.
bool RunOnceValue(const KeyPath& key, const RegistryValue& value, RestartReport* report) {
    std::string command = value.data.substr(0, value.data.find('\0'));
    if (value.type == REG_EXPAND_SZ) {
        // The first call just asks for the size, which counts the closing NUL; the second fills
        // the buffer, and the NUL is cut off afterwards.
        std::string expanded(ExpandEnvironmentStrings(command.c_str(), nullptr, 0), '\0');
        ExpandEnvironmentStrings(command.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
        command = expanded.substr(0, expanded.size() - 1);
    }
    const bool deleteAfter = !value.name.empty() && value.name[0] == '!';
    if (!deleteAfter) RemoveValue(key, value.name);
    report->ranCommands.push_back(command);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Stays in place when the program cannot be started, so exitCodes gets an entry for each
    // command and lines up with ranCommands by index.
    DWORD code = 0xFFFFFFFF;
    if (CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        WaitForSingleObject(info.hProcess, INFINITE);
        GetExitCodeProcess(info.hProcess, &code);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    report->exitCodes.push_back(code);
    // A "!" value whose program did not start is kept, and the next restart tries it again.
    if (deleteAfter && code != 0xFFFFFFFF) RemoveValue(key, value.name);
    return code != 0xFFFFFFFF;
}

void RunOnceKey(const KeyPath& key, RestartReport* report) {
    // ReadValues returns a list of its own, so RunOnceValue can remove values from the store while
    // this loop runs.
    for (const auto& value : ReadValues(key)) RunOnceValue(key, value, report);
}

std::vector<PendingFileOperation> Operations(const std::vector<std::string>& strings) {
    std::vector<PendingFileOperation> operations;
    // Strings come in pairs of source and target; a last one without a partner is ignored.
    for (std::size_t i = 0; i + 1 < strings.size(); i += 2) {
        const std::string& target = strings[i + 1];
        const bool replace = !target.empty() && target[0] == '!';
        operations.push_back({Strip(strings[i]), Strip(replace ? target.substr(1) : target), replace});
    }
    return operations;
}

// std::getline cuts at "\n" alone, so lines of a CRLF file still end in "\r" here. A blank line
// comes back empty.
std::string TrimmedLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// Windows 9x carries out "WinInit.ini"'s [Rename] lines ("target=source", "NUL=source"
// deletes) as it starts, then keeps the file as "WinInit.bak".
void RunWinInit(const std::string& windowsFolder, RestartReport* report) {
    const std::string iniFile = windowsFolder + "\\WinInit.ini";
    std::ifstream in(HostPath(iniFile), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::vector<PendingFileOperation> operations;
    bool inRename = false;
    std::string line;
    while (std::getline(text, line)) {
        line = TrimmedLine(line);
        if (!line.empty() && line[0] == '[') {
            // Any other section header switches this off again, so lines outside [Rename] are
            // skipped.
            inRename = EqualsNoCase(line, "[Rename]");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inRename || equals == std::string::npos) continue;
        const std::string target = line.substr(0, equals);
        // An empty target means deletion, as in the pending list: "NUL=C:\a.tmp" becomes source
        // C:\a.tmp with no target.
        operations.push_back({line.substr(equals + 1), EqualsNoCase(target, "NUL") ? std::string() : target, true});
    }
    for (const auto& op : operations) {
        const BOOL ok = op.target.empty() ? DeleteFile(op.source.c_str())
                                          : MoveFileEx(op.source.c_str(), op.target.c_str(),
                                                       MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING);
        if (!ok)
            report->failedOperations.push_back(op.source + " -> " + op.target + ": error " +
                                               std::to_string(GetLastError()));
    }
    // Renamed even when some operations failed, so the next restart finds no WinInit.ini and does
    // not repeat them.
    const std::string backup = windowsFolder + "\\WinInit.bak";
    MoveFileEx(iniFile.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

bool AddPendingOperation(LPCSTR existing, LPCSTR newName, DWORD flags) {
    if (Failing("MoveFileExDelayUntilReboot")) return false;
    if (!ThreadIsAdmin()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::string source = existing ? NormalizeWindowsPath(existing) : std::string();
    const std::string target = newName && *newName ? NormalizeWindowsPath(newName) : std::string();
    // A target that was given but normalizes to nothing is refused; otherwise it would be stored
    // as an empty target and turn a move into a deletion.
    if (source.empty() || (newName && *newName && target.empty())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Held from the read to the write, so that two threads adding at once do not lose one
    // another's entry.
    std::lock_guard lock(g_restartMutex);
    auto strings = ReadMultiString();
    strings.push_back("\\??\\" + source);
    strings.push_back(target.empty() ? std::string()
                                     : ((flags & MOVEFILE_REPLACE_EXISTING) ? "!\\??\\" : "\\??\\") + target);
    WriteMultiString(strings);
    return true;
}

// Reads and empties the list under one lock, so no entry is taken twice or lost in between. The
// list is already empty when the operations run: one that fails is reported but not tried at the
// next restart.
std::vector<PendingFileOperation> TakePendingOperations() {
    std::lock_guard lock(g_restartMutex);
    const auto operations = Operations(ReadMultiString());
    WriteMultiString({});
    return operations;
}

}  // namespace win32::system

using namespace win32::system;

// Records the request and returns; nothing is shut down here. SimulateRestart is a separate call.
BOOL ExitWindowsEx(UINT flags, DWORD) {
    if (Failing("ExitWindowsEx")) return FALSE;
    std::lock_guard lock(g_restartMutex);
    g_requests.push_back(flags);
    return TRUE;
}

namespace win32 {

std::vector<PendingFileOperation> PendingFileOperations() {
    std::lock_guard lock(g_restartMutex);
    return Operations(ReadMultiString());
}

// The order matters: files are released first, then pending operations run, then WinInit.ini on
// Windows 9x, and the RunOnce commands last, so that they find the files already replaced. A
// failed step is noted in the report and the rest go on.
RestartReport SimulateRestart() {
    RestartReport report;
    // Before anything runs, as the session manager does: no program holds a file (the
    // programs that held the profile's files in use ended with the restart).
    EditSystemProfile([](SystemProfile& profile) { profile.filesInUse.clear(); });
    SetRestartInProgress(true);
    for (const auto& op : TakePendingOperations()) {
        BOOL ok = FALSE;
        if (op.target.empty()) {
            // As the session manager does, a deletion of what is gone already passes.
            ok = GetFileAttributes(op.source.c_str()) == INVALID_FILE_ATTRIBUTES;
            // Clears the read-only attribute, which would make DeleteFile fail. The existence test
            // above has to come first.
            SetFileAttributes(op.source.c_str(), FILE_ATTRIBUTE_NORMAL);
            // DeleteFile does not remove folders, so RemoveDirectory is tried next; it takes just
            // an empty folder.
            ok = ok || DeleteFile(op.source.c_str()) || RemoveDirectory(op.source.c_str());
        } else {
            ok = MoveFileEx(op.source.c_str(), op.target.c_str(),
                            MOVEFILE_COPY_ALLOWED | (op.replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0));
        }
        if (!ok)
            report.failedOperations.push_back(op.source + " -> " + op.target + ": error " +
                                              std::to_string(GetLastError()));
    }
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    // Platform 1 is the Windows 9x family.
    if (p.version && p.version->platformId == 1) RunWinInit(p.windowsFolder, &report);
    // Switched off before the RunOnce commands, so the flag covers the file operations alone.
    SetRestartInProgress(false);
    const char* runOnce = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
    KeyPath machine{"HKLM"};
    for (auto& name : KeyNames(runOnce)) machine.push_back(name);
    RunOnceKey(machine, &report);
    // On 64-bit Windows the 32-bit view has a RunOnce key of its own,
    // HKLM\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\RunOnce, run after the native
    // one.
    if (p.windows64) RunOnceKey(ApplyView(machine, RegistryView::Wow32), &report);
    KeyPath user{"HKU", p.loggedOnUser.sid};
    for (auto& name : KeyNames(runOnce)) user.push_back(name);
    RunOnceKey(user, &report);
    return report;
}

std::vector<UINT> RestartRequests() {
    std::lock_guard lock(g_restartMutex);
    return g_requests;
}

}  // namespace win32
