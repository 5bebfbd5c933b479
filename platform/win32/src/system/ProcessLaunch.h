#pragma once
// Starting a program of the emulated machine (CreateProcess and the shell share it).

#include <memory>
#include <optional>
#include <string>

#include "ProcessTable.h"
#include "win32/Processes.h"
#include "win32/SystemProfile.h"

namespace win32::system {

struct Program {
    std::string windowsPath;
    std::string host;
    std::string arguments;  // the command line after the program's name
};

// The program a command line names (see CreateProcess); sets the error when none.
std::optional<Program> FindProgram(const std::string& applicationName, const std::string& commandLine);
// Starts it with the given profile (the child's machine) and the window show command
// the parent chose (GetStartupInfo); null with the error set.
std::shared_ptr<ProcessObject> StartProgram(const Program& program, const std::string& commandLine,
                                            const std::string& currentDirectory, const SystemProfile& profile,
                                            std::optional<WORD> showWindow);

// The show command a STARTUPINFO chooses (STARTF_USESHOWWINDOW), if any.
std::optional<WORD> ChosenShowWindow(const STARTUPINFO* startup);

}  // namespace win32::system
