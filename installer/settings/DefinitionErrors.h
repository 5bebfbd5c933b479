#pragma once
// The ways a faulty setup definition ends the installer.

#include <string>

namespace installer {

// Stops the start form's fade, shows text in Notice1 (in every mode), sets the exit
// code and ends the installer.
[[noreturn]] void EndWithNotice(const std::string& text, int exitCode);

// A plain message box (OK, caption "Error"; shown in silent modes too), exit code 2,
// end of the installer.
[[noreturn]] void EndWithErrorBox(const std::string& text);

// The same with the installer's title as the box's caption.
[[noreturn]] void EndWithTitledBox(const std::string& text);

// The installer's title: the caption of message boxes that name none of their own.
inline constexpr const char* kInstallerTitle = "Brimtal2";

}  // namespace installer
