// Ambrel, the launcher: installs the run-time support and starts the installer from
// the folder it is started in, handing it its own switches. It shows no window.
#include <iostream>

#include "launcher/AmbrelStart.h"
#include "win32/Processes.h"

// ExitProcess, so that a caller of the machine reads the full code (3010 too).
int main() { ExitProcess(static_cast<UINT>(launcher::RunAmbrel(launcher::SwitchesOf(GetCommandLine()), std::cerr))); }
