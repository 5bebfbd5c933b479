/*
 * Collects the files and folders below a start folder into the shared FoundList, depth first.
 * FindFiles settles the start path and the name test, then WalkFolder recurses and stores through
 * Add until the list is full. The list outlives the call: callers read it, blank entries in it, or
 * append another walk.
 */
#include "uninstaller/removal/UninstallWalker.h"

#include "installer/common/VbText.h"
#include "win32/FileSystem.h"

namespace uninstaller {

std::vector<std::string> FoundList;

namespace {

bool Full() { return FoundList.size() >= kFoundListCapacity; }

void Add(const std::string& path) {
    if (!Full()) FoundList.push_back(path);
}

// folder ends with "\"; test is the lower-cased pattern without its first character
// (empty: every name).
void WalkFolder(const std::string& folder, const std::string& test, WalkKind kind, bool recursive) {
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile((folder + "*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (kind != WalkKind::Files) Add(folder + name);
            if (recursive && !Full()) WalkFolder(folder + name + "\\", test, kind, recursive);
        } else if ((test.empty() || installer::Holds(installer::LCase(name), test)) && kind != WalkKind::Folders) {
            // The name test applies to files only; folders are listed and entered whatever they
            // are called.
            Add(folder + name);
        }
    } while (!Full() && FindNextFile(find, &data));
    // A full list also ends the loop here, so each level closes its handle.
    FindClose(find);
}

}  // namespace

void FindFiles(const std::string& folder, const std::string& pattern, WalkKind kind, bool recursive, bool append,
               bool addStart) {
    if (installer::Trim(folder).empty()) return;
    if (!append) FoundList.clear();
    if (Full()) return;
    const std::string start = folder.back() == '\\' ? folder : folder + "\\";
    if (addStart) Add(folder);
    // Example: "*.TXT" becomes ".txt", the form the lower-cased names are searched for.
    const std::string test = pattern == "*.*" || pattern.empty() ? std::string() : installer::LCase(pattern.substr(1));
    WalkFolder(start, test, kind, recursive);
}

}  // namespace uninstaller
