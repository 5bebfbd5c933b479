#pragma once
// Files and folders of the emulated Windows machine, by Windows path. Relative paths
// are taken from the current folder. None of these raises.

#include <optional>
#include <string>
#include <vector>

namespace installer {

// A normal file matches (wildcards allowed), or the path has attributes (folders,
// hidden and system files included).
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The names of the files and folders in a folder (none when it cannot be listed).
std::vector<std::string> FolderEntryNames(const std::string& folder);
// Deepest first: a folder before the folders that hold it.
void SortDeepestFirst(std::vector<std::string>& folders);

// The path without one trailing backslash.
std::string WithoutTrailingBackslash(std::string path);

// The whole file as bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Creates or replaces the file; false when it cannot be written completely.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// The same under a temporary name renamed into place: the path holds the old file or the
// whole new one. False (the system's error kept) when it could not.
bool WriteWholeFileInPlace(const std::string& path, const std::string& bytes);

// The file's length in bytes; -1 when it cannot be read.
long long FileLength(const std::string& path);

// Deletes the file or the files a pattern matches; errors are ignored.
void DeleteFiles(const std::string& path);

// The running program's file name without its folder and extension (VB's App.EXEName).
std::string OwnProgramBaseName();

// Makes the folder (and its drive) current; an empty text does nothing; errors ignored.
void ChangeToFolder(const std::string& folder);

}  // namespace installer
