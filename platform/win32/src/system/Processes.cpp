// CreateProcess and the calls on process handles.
#include "win32/Processes.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "ProcessLaunch.h"
#include "ProcessStart.h"
#include "ProcessTable.h"
#include "SystemInternal.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

// Answers the Win32 process calls from ProcessObject records and holds the rules for building and
// splitting command lines. Calls that take a process handle go through ProcessOrError first; it
// sets ERROR_INVALID_HANDLE and yields null, so the caller has only to return its own failure
// value. CreateProcess reduces its arguments to one command line, has the program found and
// started, and hands out handles to the resulting object. On the started side GetCommandLine and
// GetStartupInfo read ProcessStartInfo, and the command line falls back on the host's own
// arguments.
std::shared_ptr<ProcessObject> ProcessOrError(HANDLE handle) {
    auto process = FindProcess(handle);
    if (!process) SetLastError(ERROR_INVALID_HANDLE);
    return process;
}

// An empty argument is quoted too, or it would vanish between two blanks. Inner quotes get a
// backslash: a"b c becomes "a\"b c", which SplitCommandLine reads back as one word.
std::string QuoteArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    for (const char c : arg) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The host keeps the arguments one after another, each ended by a zero byte: prog, zero, a b, zero
// becomes prog "a b". An unreadable file gives an empty line.
std::string HostCommandLine() {
    const std::string all = ReadHostFile("/proc/self/cmdline").value_or("");
    std::string line;
    for (std::size_t start = 0; start < all.size();) {
        const auto end = all.find('\0', start);
        if (!line.empty()) line += ' ';
        line += QuoteArgument(all.substr(start, end - start));
        // When the last argument has no zero after it, find gives npos: substr then takes the
        // rest, and start moves to the end to stop the loop.
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return line;
}

}  // namespace

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                   LPVOID, LPCSTR currentDirectory, LPSTARTUPINFO startup, LPPROCESS_INFORMATION info) {
    if (!info) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("CreateProcess")) return FALSE;
    // The application name is quoted when it has to serve as the command line, so that a path with
    // blanks stays one word.
    const std::string line = commandLine ? commandLine : (applicationName ? QuoteArgument(applicationName) : "");
    const auto program = FindProgram(applicationName ? applicationName : "", line);
    if (!program) return FALSE;
    const auto process = StartProgram(*program, line, currentDirectory ? currentDirectory : "",
                                      *win32::system::CurrentProfile(), ChosenShowWindow(startup));
    if (!process) return FALSE;
    // Both handles stand for the same process object, and the thread id repeats the process id; no
    // separate thread object is made.
    info->hProcess = win32::core::AddKernelObject(process);
    info->hThread = win32::core::AddKernelObject(process);
    info->dwProcessId = process->pid;
    info->dwThreadId = process->pid;
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    const auto p = ProcessOrError(process);
    if (!p) return FALSE;
    if (!exitCode) return Fail(ERROR_INVALID_PARAMETER);
    // The state and the exit code are read under one lock so that they belong together. A program
    // that ended with 259, the value of STILL_ACTIVE, looks the same as a running one.
    std::lock_guard lock(win32::core::KernelMutex());
    *exitCode = p->SignaledLocked() ? p->exitCode : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    const auto p = ProcessOrError(process);
    if (!p) return FALSE;
    if (Failing("TerminateProcess")) return FALSE;
    return EndProcess(p, exitCode) ? TRUE : FALSE;
}

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
    if (Failing("OpenProcess")) return nullptr;
    const auto p = processId == 0 ? nullptr : ProcessById(processId);
    if (!p) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto other = win32::system::FindOtherProcess(processId);
    // One refused bit is enough to deny the whole request: with refusedAccess 0x1, asking for
    // 0x401 fails though 0x400 alone would pass. The rights are tested here only and are not
    // handed on with the object.
    if (other && (other->refusedAccess & access) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return win32::core::AddKernelObject(p);
}

DWORD GetProcessId(HANDLE process) {
    const auto p = ProcessOrError(process);
    return p ? p->pid : 0;
}

void ExitProcess(UINT exitCode) {
    // The host's exit status keeps just the low 8 bits, so the full code goes to a file named
    // after the process id first: 256 leaves status 0 but 256 in the file. This must precede
    // std::exit, which does not return.
    WriteWholeFile(ExitCodeFile(static_cast<DWORD>(getpid())), std::to_string(exitCode));
    std::exit(static_cast<int>(exitCode & 0xFF));
}

LPSTR GetCommandLine() {
    // Built once, at the first call, and kept for the life of the process, so each caller gets the
    // same writable buffer.
    static std::string line = [] {
        const auto& start = ProcessStartInfo();
        return start ? start->commandLine : HostCommandLine();
    }();
    return line.data();
}

void GetStartupInfo(LPSTARTUPINFO startup) {
    if (!startup) return;
    *startup = STARTUPINFO{};
    startup->cb = sizeof(STARTUPINFO);
    const auto& start = ProcessStartInfo();
    // With no window state passed on, dwFlags stays 0, which tells the program to ignore
    // wShowWindow.
    if (!start || !start->showWindow) return;
    startup->dwFlags = STARTF_USESHOWWINDOW;
    startup->wShowWindow = *start->showWindow;
}

BOOL QueryFullProcessImageName(HANDLE process, DWORD, LPSTR name, LPDWORD size) {
    const auto p = ProcessOrError(process);
    if (!p) return FALSE;
    if (!name || !size) return Fail(ERROR_INVALID_PARAMETER);
    // The extra one is the terminating zero: a path of 10 characters needs a size of 11.
    if (*size < p->imagePath.size() + 1) return Fail(ERROR_INSUFFICIENT_BUFFER);
    *size = CopyOut(p->imagePath, name, *size);
    return TRUE;
}

DWORD GetModuleFileNameEx(HANDLE process, HMODULE, LPSTR name, DWORD size) {
    const auto p = ProcessOrError(process);
    if (!p || !name || size == 0) return 0;
    // A long path is cut, still with its zero: size 5 turns C:\a.exe into C:\a and returns 4. The
    // test for size 0 above keeps size - 1 from wrapping round.
    const std::string path = p->imagePath.substr(0, size - 1);
    std::memcpy(name, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, LPDWORD needed) {
    const auto p = ProcessOrError(process);
    if (!p) return FALSE;
    // A null array is allowed with bytes 0, so that a caller can ask for the needed size first.
    if (!needed || (bytes > 0 && !modules)) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("EnumProcessModules")) return FALSE;
    {
        std::lock_guard lock(win32::core::KernelMutex());
        if (p->SignaledLocked()) return Fail(ERROR_PARTIAL_COPY);
    }
    *needed = sizeof(HMODULE);
    // The program's module handle is its load address; every image loads at the same one.
    if (bytes >= sizeof(HMODULE)) modules[0] = reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000));
    return TRUE;
}

BOOL EnumProcesses(DWORD* processIds, DWORD bytes, LPDWORD bytesReturned) {
    if (!processIds || !bytesReturned) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("EnumProcesses")) return FALSE;
    DWORD n = 0;
    for (const auto& running : RunningProcesses()) {
        // Only whole ids are stored: 10 bytes take two ids and report 8. A completely filled array
        // therefore may mean that there are more.
        if ((n + 1) * sizeof(DWORD) > bytes) break;
        processIds[n++] = running.pid;
    }
    *bytesReturned = n * static_cast<DWORD>(sizeof(DWORD));
    return TRUE;
}

namespace win32 {

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    // The C run-time's rules: blanks separate; quotes group; 2n backslashes before a
    // quote give n and the quote toggles, 2n+1 give n and a literal quote.
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from word so that a pair of quotes with nothing between them still
    // yields an empty word.
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        if (c == '\\') {
            std::size_t n = 0;
            while (i < commandLine.size() && commandLine[i] == '\\') ++n, ++i;
            if (i < commandLine.size() && commandLine[i] == '"') {
                // Three backslashes and a quote give one backslash and a literal quote; two and a
                // quote give one backslash and toggle quoting. Here i rests on the quote, which
                // the loop's own step then passes.
                word.append(n / 2, '\\');
                if (n % 2) {
                    word += '"';
                } else {
                    quoted = !quoted;
                }
            } else {
                word.append(n, '\\');
                // The run ended on an ordinary character or the end of the text; stepping back
                // lets the loop's increment land on it.
                --i;
            }
            inWord = true;
        } else if (c == '"') {
            // Inside quotes a doubled quote is one literal quote and the quoting goes on: "a""b"
            // is the single word a"b.
            if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it; a quote left open simply runs to the end of the line.
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace win32
