// An old version's uninstaller for the upgrade tests, as the installer sees one: what it
// does comes from C:\olduninstaller.txt.
//   "exit <n>"  ends at once with n.
//   "hold"      starts its working copy and ends with 0 as soon as that copy holds the
//               mutex "QORMUNINSTALL"; the copy keeps it until C:\release.txt exists
//               (never, unless a test writes it).
#include <cstdlib>
#include <string>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"
#include "win32/Processes.h"
#include "win32/Threads.h"

namespace {

constexpr const char* kMutexName = "QORMUNINSTALL";

bool MutexHeld() {
    const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, kMutexName);
    if (mutex == nullptr) return false;
    CloseHandle(mutex);
    return true;
}

[[noreturn]] void WorkingCopy() {
    const HANDLE mutex = CreateMutex(nullptr, TRUE, kMutexName);
    while (GetFileAttributes("C:\\release.txt") == INVALID_FILE_ATTRIBUTES) Sleep(10);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    ExitProcess(0);
}

[[noreturn]] void StartWorkingCopy() {
    std::string command = "\"" + win32::ProgramWindowsPath() + "\" /WORKING";
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        ExitProcess(2);
    CloseHandle(process.hThread);
    // The installer waits for the mutex only after this process ends: it must be held by then.
    while (!MutexHeld() && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) Sleep(1);
    CloseHandle(process.hProcess);
    ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[argc - 1]) == "/WORKING") WorkingCopy();
    const std::string behaviour = testprog::ReadMachineFile("C:\\olduninstaller.txt");
    if (behaviour.rfind("exit ", 0) == 0)
        ExitProcess(static_cast<UINT>(std::strtoul(behaviour.c_str() + 5, nullptr, 10)));
    StartWorkingCopy();
}
