// A custom prerequisite's check program for the run tests: notes its first argument
// on a line of C:\checks.txt; with a second argument "-" it leaves an empty return
// file, with another second argument that text as its reason, in the temp folder
// named by C:\returnfolder.txt. Without one it reports success by leaving nothing.
#include <string>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

namespace {

void Write(const std::string& path, const std::string& text, DWORD disposition) {
    const HANDLE file =
        CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv) {
    Write("C:\\checks.txt", std::string(argc > 1 ? argv[1] : "") + "\n", OPEN_ALWAYS);
    if (argc > 2) {
        const std::string reason = argv[2];
        Write(testprog::ReadMachineFile("C:\\returnfolder.txt") + "\\qormsetup-ret1.dat",
              reason == "-" ? "" : reason + "\r\nmore\r\n", CREATE_ALWAYS);
    }
    ExitProcess(0);
}
