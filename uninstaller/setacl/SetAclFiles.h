#pragma once
// Whole text files of the machine, by Windows path, for the permissions helper.

#include <optional>
#include <string>

namespace setacl {

std::optional<std::string> ReadTextFile(const std::string& path);
// Replaces the file; false when it cannot be written whole.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace setacl
