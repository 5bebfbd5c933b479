// A program of the emulated machine for the run tests: writes each argument it got on
// a line of C:\arguments.txt, the account it runs as and the show command its parent
// chose ("User;0", "-" for none) to C:\started.txt, and ends with the number in
// C:\exitcode.txt (0 without).
#include <cstdlib>
#include <string>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/SystemInfo.h"

int main(int argc, char** argv) {
    std::string lines;
    for (int i = 1; i < argc; ++i) lines += std::string(argv[i]) + "\n";
    testprog::WriteMachineFile("C:\\arguments.txt", lines, CREATE_ALWAYS);
    char user[256] = {};
    DWORD size = sizeof user;
    GetUserName(user, &size);
    STARTUPINFO startup{};
    GetStartupInfo(&startup);
    const std::string show = startup.dwFlags & STARTF_USESHOWWINDOW ? std::to_string(startup.wShowWindow) : "-";
    testprog::WriteMachineFile("C:\\started.txt", std::string(user) + ";" + show, CREATE_ALWAYS);
    ExitProcess(static_cast<UINT>(std::strtoul(testprog::ReadMachineFile("C:\\exitcode.txt").c_str(), nullptr, 10)));
}
