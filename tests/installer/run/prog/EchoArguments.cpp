// A program of the emulated machine for the run tests: writes each argument it got on
// a line of C:\arguments.txt and ends with the number in C:\exitcode.txt (0 without).
#include <cstdlib>
#include <string>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

int main(int argc, char** argv) {
    std::string lines;
    for (int i = 1; i < argc; ++i) lines += std::string(argv[i]) + "\n";
    const HANDLE file =
        CreateFile("C:\\arguments.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
        CloseHandle(file);
    }
    ExitProcess(static_cast<UINT>(std::strtoul(testprog::ReadMachineFile("C:\\exitcode.txt").c_str(), nullptr, 10)));
}
