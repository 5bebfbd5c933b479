#include "installer/run/SourceWalks.h"

#include <tuple>
#include <utility>

#include "installer/common/FileAttributes.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/VbText.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

using WalkKey = std::tuple<std::string, std::string, bool>;  // folder and pattern in capitals, recursive

std::map<WalkKey, SourceWalk> g_kept;  // the installer's one thread

WalkKey KeyOf(const std::string& folder, const std::string& pattern, bool recursive) {
    return {UCase(folder), UCase(pattern), recursive};
}

// A folder's listing tells each file's length with its name, as FindFirstFile does on
// Windows: no look at each file of its own.
void Walk(const std::string& folder, const std::string& pattern, bool recursive, SourceWalk& walk) {
    const std::string within = AddBackslash(folder);
    std::vector<std::string>& files = walk.FilesIn[folder];
    std::vector<std::string> subfolders;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile((within + "*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (recursive) subfolders.push_back(within + name);
        } else if (WalkerPatternMatches(pattern, name)) {
            files.push_back(within + name);
            walk.Bytes += (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        }
    } while (FindNextFile(find, &data));
    FindClose(find);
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
