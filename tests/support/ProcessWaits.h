#pragma once
// Running programs of the emulated machine from a test and waiting for them, as a
// shell would. For test programs that link the Windows stand-in.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Await.h"
#include "win32/Processes.h"
#include "win32/SystemProfile.h"
#include "win32/Threads.h"
#include "win32/WindowsPaths.h"

namespace fenlo_test {

// Runs the command line in the folder and waits; its exit code, 0xFFFFFFFF when it
// cannot start.
inline DWORD RunAndWait(std::string commandLine, const std::string& folder) {
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                       &process))
        return 0xFFFFFFFF;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Runs a host program with the words, as a person's shell does from outside the
// machine's root: on this process's machine (FENLO_WIN32_ROOT), on auto-advancing
// virtual time, without a display; its standard error into errorFile and its standard
// output into outputFile when named. Its exit code, -1 when it cannot start.
inline int RunHostProgram(const std::vector<std::string>& words, const std::string& errorFile = "",
                          const std::string& outputFile = "") {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        bool kept = true;
        for (const char* dropped : {"FENLO_WIN32_", "DISPLAY="}) kept = kept && entry.rfind(dropped, 0) != 0;
        if (kept) env.push_back(entry);
    }
    env.push_back("FENLO_WIN32_ROOT=" + win32::SystemRoot());
    env.push_back("FENLO_WIN32_VIRTUAL_TIME=auto");
    std::vector<std::string> args = words;
    std::vector<char*> argv, envp;
    for (auto& word : args) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Waits until no running process's image has that file name (a program's copies that
// another process left running). A process found may start the next copy before it
// ends, as an uninstaller starts its working copy: so the look is taken again until
// it finds none.
inline void AwaitProcessesNamed(const std::string& fileName) {
    for (;;) {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        std::vector<DWORD> running;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
            if (win32::EqualsNoCase(entry.szExeFile, fileName)) running.push_back(entry.th32ProcessID);
        CloseHandle(snapshot);
        bool waited = false;
        for (const DWORD id : running)
            if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id)) {
                WaitForSingleObject(process, INFINITE);
                CloseHandle(process);
                waited = true;
            }
        if (!waited) return;
    }
}

// A process as its /proc stat line shows it: the host file name of its program (as
// the kernel keeps it, 15 characters) and its state ('T' stopped, 'Z' left to its
// reaper). Nothing once it is gone, even when it went while the line was being read
// (a stream would throw then).
struct ProcessState {
    pid_t pid = 0;
    std::string name;
    char state = 0;
};

inline std::optional<ProcessState> ReadProcessState(pid_t pid) {
    const int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buffer[1024];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    const std::string text = got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    const std::size_t open = text.find(" ("), close = text.rfind(") ");
    if (open == std::string::npos || close == std::string::npos || close + 2 >= text.size()) return std::nullopt;
    return ProcessState{pid, text.substr(open + 2, close - open - 2), text[close + 2]};
}

// Whether the process stopped itself (it may end instead); waits as long as it runs.
inline bool AwaitStop(HANDLE process, pid_t pid) {
    bool stopped = false;
    Await(
        "process " + std::to_string(pid) + " to stop itself or end",
        [&] {
            if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return true;
            const auto state = ReadProcessState(pid);
            stopped = state && state->state == 'T';
            return stopped;
        },
        std::chrono::milliseconds(2));
    return stopped;
}

}  // namespace fenlo_test
