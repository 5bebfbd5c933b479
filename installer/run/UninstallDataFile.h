#pragma once
// The uninstall definition file ("Qormun.dat" in the program folder): the run's whole
// record for the uninstaller and for later installs of the program.

#include <string>

namespace installer {

// The first name of Qormun.dat, Qormun1.dat ... Qormun999.dat that is absent from the
// program folder: RunState.UninstallDataFile and UninstallDataNumber. None free leaves
// both empty (logged); the write then fails.
void ChooseUninstallDataFile();

// The file's text from the installer-wide state, lines ending in CR LF.
std::string UninstallFileText();

// Writes the file beside its name and renames it into place, then makes it hidden and
// read-only. On failure nothing is left under the name: the uninstall entry that
// names it is removed, the failure logged, and the notice shown in every mode.
void WriteUninstallFile();

}  // namespace installer
