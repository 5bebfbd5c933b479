// The download helper "QormIU.exe" for the form tests: notes its command line and,
// when it got "/DEV", the hand-over file of its working folder in C:\helper.txt, then
// "installs" every component named by a "/DL:" argument as C:\Components\<name>.dll.
#include <string>
#include <vector>

#include "MachineFiles.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string record;
    for (const std::string& argument : arguments) record += argument + "\n";
    if (arguments.size() == 1 && arguments[0] == "/DEV") {
        const std::string handOver = testprog::ReadMachineFile("qormiuinterproc.dat");
        record += "hand-over: " + handOver;
        arguments.clear();
        std::size_t from = 0;
        while (from < handOver.size()) {
            const std::size_t end = handOver.find_first_of(" \r\n", from);
            arguments.push_back(handOver.substr(from, end == std::string::npos ? end : end - from));
            from = end == std::string::npos ? handOver.size() : end + 1;
        }
    }
    testprog::WriteMachineFile("C:\\helper.txt", record, CREATE_ALWAYS);
    CreateDirectory("C:\\Components", nullptr);
    for (const std::string& argument : arguments)
        if (argument.rfind("/DL:", 0) == 0)
            testprog::WriteMachineFile("C:\\Components\\" + argument.substr(4) + ".dll", "installed", CREATE_ALWAYS);
    ExitProcess(0);
}
