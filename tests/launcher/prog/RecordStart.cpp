// A program of the test machine in the launcher's folder, standing in for the run-time
// package and for the installer: appends a line to C:\starts.txt (its command line,
// whether it runs elevated, whether the package still runs, its current folder) and
// ends with the number in C:\<its name>.exitcode (0 without).
#include <cstdlib>
#include <string>

#include "MachineFiles.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/WindowsPaths.h"

namespace {

bool PackageRuns() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID != GetCurrentProcessId() && win32::EqualsNoCase(entry.szExeFile, "vbrun60sp6.exe"))
            found = true;
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace

int main() {
    const std::string image = win32::ProgramWindowsPath();
    const std::string name = image.substr(image.find_last_of('\\') + 1);
    std::string line = std::string(GetCommandLine()) + " | " + (IsUserAnAdmin() ? "elevated" : "not elevated");
    if (PackageRuns()) line += " | package running";
    line += " | in " + win32::WindowsCurrentDirectory() + "\n";
    testprog::WriteMachineFile("C:\\starts.txt", line, OPEN_ALWAYS);
    const std::string code = testprog::ReadMachineFile(("C:\\" + name + ".exitcode").c_str());
    ExitProcess(static_cast<UINT>(std::strtoul(code.c_str(), nullptr, 10)));
}
