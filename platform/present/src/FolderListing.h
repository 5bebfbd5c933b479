#pragma once
// The file system as the file and folder choosers see it, in the path style the
// program uses: Windows paths ("C:\Data\run.txt", through the layer's drive
// mapping) for the installer family, native paths ("/home/x/run.txt") for Velquin.

#include <string>
#include <vector>

namespace present {

enum class PathStyle { Windows, Native };

// The style a path is written in; for an empty or relative one, the style of the
// process's working folder (Windows when it lies inside the layer's root).
PathStyle StyleOf(const std::string& path);
std::string CurrentFolder(PathStyle style);

bool IsAbsolute(const std::string& path, PathStyle style);
bool IsFolder(const std::string& path, PathStyle style);
bool Exists(const std::string& path, PathStyle style);
std::string Join(const std::string& folder, const std::string& name, PathStyle style);
// The folder above; the root stays where it is.
std::string ParentOf(const std::string& folder, PathStyle style);
bool IsRoot(const std::string& folder, PathStyle style);
// (folder, name) of a path; folder empty when there is none.
std::pair<std::string, std::string> SplitPath(const std::string& path, PathStyle style);

// "*.txt;*.dat" into its patterns.
std::vector<std::string> SplitPatterns(const std::string& patterns);
// Whether name matches a pattern with * and ?, ignoring case as Windows does;
// "*.*" matches every name.
bool MatchesPattern(const std::string& name, const std::string& pattern);

struct FolderContents {
    std::vector<std::string> folders;  // names, sorted ignoring case
    std::vector<std::string> files;    // names matching any pattern, sorted ignoring case
};
// Empty for a folder that cannot be read.
FolderContents ListFolder(const std::string& folder, PathStyle style, const std::vector<std::string>& patterns);

}  // namespace present
