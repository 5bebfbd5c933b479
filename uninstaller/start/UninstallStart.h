#pragma once
// The uninstaller's start (Main of the module UninstallStart). Started by the user or
// the installer, the program copies itself to the temp folder and starts that copy with
// " /PP" (elevated when the definition asks for an administrator that this process is
// not); the copy is the working copy: it holds the mutex "QORMUNINSTALL" (unless
// "/RUNFROMUN"), reads the definition, checks, and asks or, with "/AUTO", removes.
//
// Exit codes: 0, and 2 for a refusal, a declined warning, a definition that cannot be
// used and a failed automatic removal. Under "/AUTO" the first copy waits until the
// working copy holds the mutex or has ended and passes an ended (or waited-for elevated)
// copy's code on, so the installer sees the removal's failure. A working copy about to
// remove the way back in lets the first copy go (0) and waits for its end
// (`uninstaller/state/StartingCopy.h`).

#include <string>

namespace uninstaller {

// Never returns normally except in the interactive working copy, after the start form
// is shown: its buttons then drive the rest. Ends through ExitUninstaller.
void Main(const std::string& commandLine);

}  // namespace uninstaller
