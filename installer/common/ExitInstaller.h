#pragma once
// The installer's one way out. ExitInstaller does not return: it cleans up and throws
// InstallerExit, which the program's entry point turns into the process's exit code
// (tests catch it). Throwing instead of ending the process here keeps every caller's
// "does not return" while letting a test run many installer starts in one process.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace installer {

struct InstallerExit {
    std::int32_t code = 0;
};

// Deletes the temporary helper files (when TempFolder is known), ends an
// impersonation, closes the user's token and the log, opens the log in Notepad when
// "/SHOWLOG" or ShowLogAtExit asks for it, then throws InstallerExit with
// Globals.ExitCode. Every error on the way is ignored.
[[noreturn]] void ExitInstaller();

// Starts notepad (its full path) with the file in a normal window, not waited for; a
// failure to start is ignored.
void StartNotepad(const std::string& notepad, const std::string& file);

// Runs body: nothing when it returns, the exit code when the installer ended inside
// (what the program's entry point returns to the system).
std::optional<std::int32_t> RunUntilExit(const std::function<void()>& body);

}  // namespace installer
