#pragma once
// The installer program's start: its arguments as the Windows command line it reads,
// then the start form's load, all inside the installer's exit path.
//
//   Brimtal2 ['<folder>\Qormset.dat'] [switches]
//
// The setup definition is named by a Windows path of the machine or by a host path
// inside the machine's root folder (FENLO_WIN32_ROOT), which becomes its Windows path
// before anything reads the command line. Without it the setup folder is the
// program's own folder of the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace installer {

struct CommandLineRefusal {
    std::string Message;
};

// The Windows command line of the program's arguments, or why it cannot be made.
std::optional<std::string> WindowsCommandLine(const std::vector<std::string>& arguments, CommandLineRefusal* refusal);

// Runs the installer with the arguments; the process's exit code (1 for a refused
// command line, with the message on standard error). Without a display a form that
// waits for the user is printed as its window tree and closed as by its close box.
std::int32_t RunBrimtal2(const std::vector<std::string>& arguments, bool withDisplay);

}  // namespace installer
