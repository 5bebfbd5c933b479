#pragma once
// The programs the definition file's RUNPROGRAMS section lists, and the uninstaller's
// program runner. A line that starts another uninstall (a patch's) runs in this same
// temp copy of the uninstaller, without relaunch, mutex or pause.

#include <string>

namespace uninstaller {

// Starts the command (program up to its extension, the rest its arguments) with the
// window style (-1 normal with focus, 0 hidden, 1 normal) and waits on its process,
// letting window messages run; false when it could not be started.
bool RunCommandAndWait(const std::string& command, int windowStyle);

// Each item in file order, from the program's own folder, waited for unless "<NOWAIT>".
void RunUninstallPrograms();

}  // namespace uninstaller
