#pragma once
// The running uninstaller's own file, as its folder and name (App.Path, App.EXEName).

#include <string>

namespace uninstaller {

// The Windows path of the running program's image; empty for a program started from
// outside the machine's root (build/bin/QormUninstaller).
std::string OwnProgramPath();
std::string OwnProgramFolder();  // without a trailing backslash
std::string OwnProgramName();    // the file name without its extension, also from outside the root

// Copies the running program's file to target, from the host when it lies outside the
// root; whether the copy exists.
bool CopyOwnProgram(const std::string& target);

}  // namespace uninstaller
