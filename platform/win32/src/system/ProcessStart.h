#pragma once
// What a parent hands a program it starts on the emulated machine: the profile, the
// Windows environment and the command line, in a start file under the root named by
// the host environment variable FENLO_WIN32_START.

#include <optional>
#include <string>
#include <vector>

#include "win32/SystemProfile.h"

namespace win32::system {

struct StartInfo {
    SystemProfile profile;
    std::string commandLine;
    std::string imagePath;                                         // the program's Windows path
    std::optional<WORD> showWindow;                                // the parent's STARTF_USESHOWWINDOW choice
    std::vector<std::pair<std::string, std::string>> environment;  // the whole block
};

// Writes a start file; its host path.
std::string WriteStartFile(const StartInfo& info);
// The start file this process was given, read once.
const std::optional<StartInfo>& ProcessStartInfo();

}  // namespace win32::system
