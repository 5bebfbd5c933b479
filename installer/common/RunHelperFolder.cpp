/*
 * Creates one folder per process on demand, keeps its path in g_folder for later calls, and
 * deletes it on request. The clean-up of other runs' folders finds them by the same name prefix
 * and skips g_folder.
 */
#include "installer/common/RunHelperFolder.h"

#include <vector>

#include "installer/common/InstallerGlobals.h"
#include "win32/FileSystem.h"
#include "win32/Threads.h"

namespace installer {

namespace {
std::string g_folder;
}  // namespace

std::string RunHelperFolder() {
    // A failure is not remembered: g_folder stays empty and the next call tries again.
    if (!g_folder.empty() || Folders.TempFolder.empty()) return g_folder;
    const std::string base = Folders.TempFolder + "\\QormRun-" + std::to_string(GetCurrentProcessId());
    // A name that exists already belongs to someone else: take the next.
    for (int n = 0; n < 1000 && g_folder.empty(); ++n) {
        const std::string folder = base + "-" + std::to_string(n);
        // CreateDirectory fails on an existing name, so success proves the folder is new; process
        // 1234 tries QormRun-1234-0, then QormRun-1234-1.
        if (CreateDirectory(folder.c_str(), nullptr)) g_folder = folder;
    }
    return g_folder;
}

namespace {

// Its files and itself; a folder in it stays.
void DeleteFolderAndFiles(const std::string& folder) {
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile((folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == ".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
            const std::string path = folder + "\\" + name;
            // DeleteFile refuses a read-only file, so the attribute goes first.
            SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFile(path.c_str());
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    RemoveDirectory(folder.c_str());
}

}  // namespace

void DeleteRunHelperFolder() {
    if (g_folder.empty()) return;
    DeleteFolderAndFiles(g_folder);
    g_folder.clear();
}

void DeleteLeftRunHelperFolders() {
    if (Folders.TempFolder.empty()) return;
    // Collected first and deleted after FindClose, so no folder disappears while the search is
    // still running.
    std::vector<std::string> left;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile((Folders.TempFolder + "\\QormRun-*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string folder = Folders.TempFolder + "\\" + data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && folder != g_folder) left.push_back(folder);
    } while (FindNextFile(find, &data));
    FindClose(find);
    for (const std::string& folder : left) DeleteFolderAndFiles(folder);
}

}  // namespace installer
