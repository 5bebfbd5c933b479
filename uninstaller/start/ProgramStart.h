#pragma once
// The uninstaller program's start: its arguments as the Windows command line it reads,
// then Main, inside the exit path.
//
//   QormUninstaller ['<folder>\Qormun.dat'] [switches]
//
// The definition file is named by a Windows path of the machine or by a host path
// inside the machine's root folder (FENLO_WIN32_ROOT), which becomes its Windows path.

#include <cstdint>
#include <string>
#include <vector>

namespace uninstaller {

// The command line of the arguments: joined with blanks, a first argument that is a
// host path inside the root replaced by its Windows path.
std::string UninstallerCommandLine(const std::vector<std::string>& arguments);

// Runs the uninstaller; the process's exit code. Without a display a form that waits
// for the user is printed as its window tree and closed as by its close box.
std::int32_t RunQormUninstaller(const std::vector<std::string>& arguments, bool withDisplay);

}  // namespace uninstaller
