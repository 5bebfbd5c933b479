#include "installer/run/SourceWalks.h"

#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "installer/common/FileAttributes.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/VbText.h"
#include "win32/FolderListing.h"

namespace installer {

namespace {

using WalkKey = std::tuple<std::string, std::string, bool>;  // folder and pattern in capitals, recursive

std::map<WalkKey, SourceWalk> g_kept;  // the installer's one thread

WalkKey KeyOf(const std::string& folder, const std::string& pattern, bool recursive) {
    return {UCase(folder), UCase(pattern), recursive};
}

// folder and name in one string of its final length: a sum of two strings would copy
// the folder and grow it again.
std::string Joined(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + name.size());
    path.append(folder).append(name);
    return path;
}

// A folder's listing tells each file's length with its name, as FindFirstFile does on
// Windows: no look at each file of its own. The layer's listing tells no more than the
// walk takes (no times, no attributes), in FindFirstFile's order.
void Walk(const std::string& folder, const std::string& pattern, bool recursive, SourceWalk& walk) {
    const std::string within = AddBackslash(folder);
    std::vector<std::string>& files = walk.FilesIn[folder];
    std::vector<std::string> subfolders;
    std::vector<win32::ListedEntry> listing =
        win32::ListFolder(Joined(within, "*.*").c_str(), FindExSearchNameMatch, win32::ListedLengths::Yes);
    files.reserve(listing.size());
    for (win32::ListedEntry& entry : listing) {
        if (entry.folder) {
            if (recursive) subfolders.push_back(Joined(within, entry.name));
        } else if (WalkerPatternMatches(pattern, entry.name)) {
            files.push_back(std::move(entry.name));
            walk.Bytes += entry.bytes;
        }
    }
    for (std::string& subfolder : subfolders) {
        walk.Folders.push_back(subfolder);
        Walk(subfolder, pattern, recursive, walk);
    }
}

}  // namespace

const SourceWalk& WalkSourceForCheck(const std::string& folder, const std::string& pattern, bool recursive) {
    SourceWalk walk;
    if (!Trim(folder).empty()) Walk(folder, pattern, recursive, walk);
    return g_kept[KeyOf(folder, pattern, recursive)] = std::move(walk);
}

std::optional<SourceWalk> TakeSourceWalk(const std::string& folder, const std::string& pattern, bool recursive) {
    const auto kept = g_kept.find(KeyOf(folder, pattern, recursive));
    if (kept == g_kept.end()) return std::nullopt;
    SourceWalk walk = std::move(kept->second);
    g_kept.erase(kept);
    return walk;
}

void ForgetSourceWalks() { g_kept.clear(); }

}  // namespace installer
