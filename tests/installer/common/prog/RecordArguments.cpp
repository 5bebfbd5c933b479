// A program of the emulated machine for the run tests (notepad.exe ...): writes its
// command line to C:\started.txt and ends with 0.
#include <string>

#include "win32/FileSystem.h"
#include "win32/Processes.h"

int main() {
    const std::string line = GetCommandLine();
    const HANDLE file =
        CreateFile("C:\\started.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    ExitProcess(0);
}
