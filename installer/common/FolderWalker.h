#pragma once
// The folder walker: lists the files and folders of a folder tree that match a loose
// name pattern into FoundFiles, which holds at most kFoundFilesCapacity entries; a walk
// that found more says so, and its caller decides what the cut list is worth.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

constexpr std::size_t kFoundFilesCapacity = 100000;

enum class FindKind : std::int16_t { FilesAndFolders = 1, Files = 2, Folders = 3 };

// What a walk found: full paths, in the order met (a folder before its contents).
extern std::vector<std::string> FoundFiles;

enum class WalkResult {
    Complete,
    Truncated,  // more entries matched than FoundFiles holds; the rest were not stored
};

void ResetFileList();

// Tests: a smaller capacity; 0 puts kFoundFilesCapacity back.
void SetFoundFilesCapacityForTests(std::size_t capacity);

// Pattern "*.*" matches every file; "ab*.txt" a name holding "ab" before ".txt"; a
// pattern without "*." one holding it anywhere (lower-cased comparisons). skipBackups
// keeps the walk out of folders whose path holds "DISTRIBUTIONS" or "_$BACKUPS$_".
// Without append FoundFiles is emptied first. A blank folder finds nothing.
[[nodiscard]] WalkResult FindFiles(const std::string& folder, const std::string& pattern, FindKind kind, bool recursive,
                                   bool append, bool skipBackups);

// Whether a file name matches a walker pattern.
bool WalkerPatternMatches(std::string_view pattern, std::string_view fileName);

}  // namespace installer
