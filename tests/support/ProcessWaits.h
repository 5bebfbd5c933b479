#pragma once
// Running programs of the emulated machine from a test and waiting for them, as a
// shell would. For test programs that link the Windows stand-in.

#include <string>
#include <vector>

#include "win32/Processes.h"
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

// Waits for every running process whose image has that file name (a program's copies
// that another process left running).
inline void AwaitProcessesNamed(const std::string& fileName) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::vector<DWORD> running;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (win32::EqualsNoCase(entry.szExeFile, fileName)) running.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    for (const DWORD id : running)
        if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id)) {
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
}

}  // namespace fenlo_test
