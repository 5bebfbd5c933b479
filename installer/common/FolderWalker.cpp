/*
 * Walks a folder tree depth first and gathers matching paths in the shared FoundFiles list.
 * FindFiles prepares a Search, WalkFolder calls itself for each subfolder it may enter, and Store
 * keeps a path while there is room but counts it regardless. The list outlives the call, so a
 * later walk can add to it.
 */
#include "installer/common/FolderWalker.h"

#include <utility>

#include "installer/common/FileAttributes.h"
#include "installer/common/VbText.h"
#include "win32/FolderListing.h"

namespace installer {

std::vector<std::string> FoundFiles;

namespace {

std::size_t g_capacity = kFoundFilesCapacity;

struct Search {
    std::string pattern;
    FindKind kind;
    bool recursive;
    bool skipBackups;
    std::size_t found = 0;  // matches, stored or not
};

void Store(Search& search, std::string path) {
    if (FoundFiles.size() < g_capacity) FoundFiles.push_back(std::move(path));
    ++search.found;
}

// folder + name made at its length at once (a copy of folder would grow again).
std::string InFolder(const std::string& folder, const std::string& name) {
    std::string path;
    path.reserve(folder.size() + name.size());
    path.append(folder).append(name);
    return path;
}

// The folder must end in a backslash, because names are joined to it directly. The pattern is
// applied to files only; folders are stored whatever their name.
void WalkFolder(const std::string& folder, Search& search) {
    // A walk needs no more of an entry than its name and whether it is a folder.
    const FINDEX_SEARCH_OPS limit =
        search.kind == FindKind::Folders ? FindExSearchLimitToDirectories : FindExSearchNameMatch;
    // Windows treats the limit to directories as a hint, so files may still be listed; the kind is
    // therefore checked again below.
    for (const win32::ListedEntry& entry : win32::ListFolder((folder + "*.*").c_str(), limit)) {
        if (entry.folder) {
            std::string path = InFolder(folder, entry.name);
            if (search.kind != FindKind::Files) Store(search, path);
            // The whole path is tested, not just the name, so a start folder that holds one of
            // these texts has none of its subfolders entered. A skipped folder has itself already
            // been stored.
            const bool skipped = search.skipBackups && (FindInUpper(path, "DISTRIBUTIONS") != std::string::npos ||
                                                        FindInUpper(path, "_$BACKUPS$_") != std::string::npos);
            if (search.recursive && !skipped) WalkFolder(path + "\\", search);
        } else if (search.kind != FindKind::Folders && WalkerPatternMatches(search.pattern, entry.name)) {
            Store(search, InFolder(folder, entry.name));
        }
    }
}

}  // namespace

void ResetFileList() { FoundFiles.clear(); }

void SetFoundFilesCapacityForTests(std::size_t capacity) {
    g_capacity = capacity == 0 ? kFoundFilesCapacity : capacity;
}

bool WalkerPatternMatches(std::string_view pattern, std::string_view fileName) {
    if (pattern == "*.*") return true;
    const std::string name = LCase(fileName);
    const std::string lower = LCase(pattern);
    const std::size_t star = lower.find("*.");
    const std::string extension = star == std::string::npos ? lower : lower.substr(star + 1);
    const std::string prefix = star == std::string::npos ? std::string() : lower.substr(0, star);
    // The extension may stand anywhere in the name: "ab*.txt" splits into "ab" and ".txt", and
    // "xabc.txt.bak" matches because "xabc" holds "ab".
    const std::size_t at = name.find(extension);
    if (at == std::string::npos) return false;
    return prefix.empty() || name.substr(0, at).find(prefix) != std::string::npos;
}

WalkResult FindFiles(const std::string& folder, const std::string& pattern, FindKind kind, bool recursive, bool append,
                     bool skipBackups) {
    if (!append) ResetFileList();
    // AddBackslash would turn an empty folder into "\", the root of the current drive.
    if (Trim(folder).empty()) return WalkResult::Complete;
    Search search{pattern, kind, recursive, skipBackups, FoundFiles.size()};
    WalkFolder(AddBackslash(folder), search);
    // The count starts at the entries kept from before. With room for 3, 2 kept and 2 new matches,
    // it reaches 4 against 3 stored: Truncated.
    return search.found > FoundFiles.size() ? WalkResult::Truncated : WalkResult::Complete;
}

}  // namespace installer
