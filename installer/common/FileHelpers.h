#pragma once
// Files and folders of the emulated Windows machine, by Windows path. Relative paths
// are taken from the current folder. None of these raises.

#include <optional>
#include <string>

namespace installer {

// A normal file matches (wildcards allowed), or the path has attributes (folders,
// hidden and system files included).
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The whole file as bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Creates or replaces the file; false when it cannot be written completely.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace installer
