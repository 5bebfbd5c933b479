#pragma once
// The uninstaller's one way out, through the installer's exit runner: it closes the
// user's token and the mutex, then throws installer::InstallerExit, which the
// program's entry point (installer::RunUntilExit) turns into the exit code.

namespace uninstaller {

// code 0 or less ends with exit code 0, a positive code with that code.
[[noreturn]] void ExitUninstaller(int code);

}  // namespace uninstaller
