#pragma once
// Splits the installer's command line into the setup folder and the switch text.
// "[<folder>\Qormset.dat] [switches]": the text before the first "QORMSET.DAT" (any
// case) names the setup folder, the switches follow it; without it the setup folder
// is the installer's own folder and the whole line is the switch text. Sets
// Globals.SetupFolder, Globals.CommandSwitches and Globals.InstallerFolder, and makes
// the setup folder current.

#include <cstdint>
#include <string>

namespace installer {

void ReadCommandLine(const std::string& commandLine);

// The installer's own folder and file name (without ".exe") from its Windows image path.
std::string InstallerOwnFolder();
std::string InstallerOwnName();

// A diagnostic run: the switches are exactly "/DIAG" (any case), nothing more.
bool IsDiagnosticRun();
// Whether the switches hold name (upper case), anywhere, in any case.
bool SwitchGiven(const char* name);
// The mode the switches ask for: 2 "/SILENT", "/VERYSILENT" or "/QUIET", else 1
// "/PASSIVE", else 0.
std::int16_t SilentModeOfSwitches();

}  // namespace installer
