#pragma once
// Small operations of the install run.

#include <cstdint>
#include <string>

namespace installer {

constexpr int INTERMEDIARY_RESOURCE = 12;  // type "INTERMEDIARY"
constexpr int UNINSTALLER_RESOURCE = 5;    // type RT_RCDATA

// Appends a file record with no error, overwrite or registration mode.
void AddFileToCopyList(const std::string& source, const std::string& target);

// Writes the intermediary helper from the resources into the program folder; true when
// it is there (it is then listed for the uninstall). Errors ignored.
bool ExtractIntermediary();

// Reads the OPENPROGRAM: program's manifest level into RunState.OpenProgramLevel and
// asks for an elevated administrator when that level needs one.
void DetectOpenProgramLevel();

// How the finishing step starts the OPENPROGRAM: program: 0 directly, 1 through the
// bootstrapper that started the installer, 2 through the update module's
// bootstrapper, 3 without elevation as the logged-on user.
int ChooseOpenProgramLaunchMode();

}  // namespace installer
