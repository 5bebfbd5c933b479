#pragma once
// The uninstaller's folder walker: lists a folder's files and folders into the found
// list. Its name test is its own: a pattern "*.x" finds names holding ".x" anywhere,
// "*.*" every name.

#include <cstdint>
#include <string>
#include <vector>

namespace uninstaller {

constexpr std::size_t kFoundListCapacity = 100000;

enum class WalkKind : std::int16_t { FilesAndFolders = 1, Files = 2, Folders = 3 };

// Full paths, a folder before its contents; at most kFoundListCapacity entries. Blanked
// entries ("") stay in place.
extern std::vector<std::string> FoundList;

// Nothing for a blank folder. Without append the list is emptied first; with it, a
// full list takes nothing more. addStart lists the folder itself (as given) first.
void FindFiles(const std::string& folder, const std::string& pattern, WalkKind kind, bool recursive, bool append,
               bool addStart);

}  // namespace uninstaller
