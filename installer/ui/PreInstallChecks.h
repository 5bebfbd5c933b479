#pragma once
// The install form's load: the checks that decide whether this computer may receive
// the program (Windows version, refused systems, 64-bit redirection, administrator
// rights and install mode, hardware, custom prerequisites), the helper files it places
// and the base folder of the install. A failed check ends the installer with its exit
// code (the message in Notice1, or in the silent error file in silent mode).

#include <string>

namespace installer {

// Steps 2 to 24 of the load; returns the folder the classic form starts from
// (InitialBaseFolder).
std::string RunPreInstallChecks();

// The switch text is exactly "/DIAG": a diagnostics run passes the administrator,
// hardware and prerequisite failures.
bool DiagnosticsOnly();

}  // namespace installer
