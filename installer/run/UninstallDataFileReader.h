#pragma once
// Reading single values of an uninstall definition file.

#include <optional>
#include <string>

namespace installer {

// The text after key on the first line that holds it (the line trimmed and upper-cased
// for the search, the value's case kept); nothing when the file or the key is missing.
std::optional<std::string> UninstallFileValue(const std::string& path, const std::string& key);

}  // namespace installer
