#pragma once
// The launcher's whole run: the run-time support package, then the installer, each
// started from the current folder (no search) and waited for.

#include <cstdint>
#include <ostream>
#include <string>

namespace launcher {

constexpr const char* kRuntimePackage = "vbrun60sp6.exe";
constexpr const char* kInstaller = "Brimtal2.exe";

// The installer's exit code. The installer gets the launcher's own switches (none when
// the launcher got none), so a script can run the chain silently ("Ambrel.exe /SILENT").
// The package's result is not looked at: without it the installer starts at once. An
// installer that cannot be started is said on `errors` and gives 1, so a caller never
// reads a missing install as a success.
std::int32_t RunAmbrel(const std::string& switches, std::ostream& errors);

// The switches of the launcher's command line: what follows its program's name (which
// may stand in double quotes), as written.
std::string SwitchesOf(const std::string& commandLine);

}  // namespace launcher
