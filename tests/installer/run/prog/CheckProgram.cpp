// A custom prerequisite's check program for the run tests: notes its first argument
// on a line of C:\checks.txt; with a second argument "-" it leaves an empty return
// file, with another second argument that text as its reason, in the temp folder
// named by C:\returnfolder.txt. Without one it reports success by leaving nothing.
#include <string>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

int main(int argc, char** argv) {
    testprog::WriteMachineFile("C:\\checks.txt", std::string(argc > 1 ? argv[1] : "") + "\n", OPEN_ALWAYS);
    if (argc > 2) {
        const std::string reason = argv[2];
        testprog::WriteMachineFile(testprog::ReadMachineFile("C:\\returnfolder.txt") + "\\qormsetup-ret1.dat",
                                   reason == "-" ? "" : reason + "\r\nmore\r\n", CREATE_ALWAYS);
    }
    ExitProcess(0);
}
