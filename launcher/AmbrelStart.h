#pragma once
// The launcher's whole run: the run-time support package, then the installer, each
// started from the current folder (no search) and waited for.

#include <cstdint>
#include <ostream>

namespace launcher {

constexpr const char* kRuntimePackage = "vbrun60sp6.exe";
constexpr const char* kInstaller = "Brimtal2.exe";

// The installer's exit code. The package's result is not looked at: without it the
// installer starts at once. An installer that cannot be started is said on `errors`
// and gives 1, so a caller never reads a missing install as a success.
std::int32_t RunAmbrel(std::ostream& errors);

}  // namespace launcher
