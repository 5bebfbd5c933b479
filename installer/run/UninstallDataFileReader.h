#pragma once
// Reading single values and lines of an uninstall definition file and the installer's
// other line files.

#include <optional>
#include <string>
#include <vector>

namespace installer {

// The text after key on the first line that holds it (the line trimmed and upper-cased
// for the search, the value's case kept); nothing when the file or the key is missing.
std::optional<std::string> UninstallFileValue(const std::string& path, const std::string& key);

// The file's lines without their line ends; nothing when it cannot be read.
std::optional<std::vector<std::string>> FileLines(const std::string& path);

}  // namespace installer
