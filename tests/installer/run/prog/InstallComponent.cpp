// A component's own installer program for the prerequisite tests: appends its first
// argument on a line of C:\ran.txt and creates each further argument as a file.
#include <string>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

int main(int argc, char** argv) {
    testprog::WriteMachineFile("C:\\ran.txt", std::string(argc > 1 ? argv[1] : "") + "\n", OPEN_ALWAYS);
    for (int i = 2; i < argc; ++i) testprog::WriteMachineFile(argv[i], "installed", CREATE_ALWAYS);
    ExitProcess(0);
}
