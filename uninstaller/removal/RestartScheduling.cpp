#include "uninstaller/removal/RestartScheduling.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "uninstaller/removal/Win9xRestart.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

// Whether the system's list of operations pending a restart deletes source already.
// Windows adds a deletion again however often it is asked, and every removal of a
// program leaves its working copy at the same place in the temp folder: without this
// look the list grew by one entry per removal.
bool DeletionPending(const std::string& source) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    std::string list;
    if (RegQueryValueEx(key, "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        list.resize(size);
        if (RegQueryValueEx(key, "PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(list.data()),
                            &size) != ERROR_SUCCESS)
            list.clear();
        list.resize(std::min<std::size_t>(size, list.size()));
    }
    RegCloseKey(key);
    // Pairs of texts, each ended by a 0: the file, then its new name (empty: deleted).
    for (std::size_t at = 0; at < list.size() && list[at] != '\0';) {
        const std::size_t fileEnd = list.find('\0', at);
        if (fileEnd == std::string::npos || fileEnd + 1 >= list.size()) break;
        const std::string file = list.substr(at, fileEnd - at);
        const std::size_t targetEnd = list.find('\0', fileEnd + 1);
        if (targetEnd == std::string::npos) break;
        if (targetEnd == fileEnd + 1 && win32::EqualsNoCase(file, "\\??\\" + source)) return true;
        at = targetEnd + 1;
    }
    return false;
}

}  // namespace

void ScheduleDeleteAtRestart(const std::string& source, const std::string& target) {
    if (installer::OsInfo.OsPlatformId != 2) {
        ScheduleDeleteAtRestartWin9x(source, target);
        return;
    }
    // A folder's deletion must follow the deletions of what it holds: only files are looked for.
    if (target.empty() && !installer::FolderExists(source) && DeletionPending(source)) return;
    if (target.empty())
        MoveFileEx(source.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    else
        MoveFileEx(source.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
}

void AddDeleteLaterFolder(const std::string& folder) { State.DeleteLaterFolders.push_back(folder); }

void ScheduleDeleteLaterFolders() {
    for (const std::string& folder : State.DeleteLaterFolders) {
        if (!installer::FolderExists(folder)) continue;
        ScheduleDeleteAtRestart(folder);
        RaiseRestartState(1);
    }
    State.DeleteLaterFolders.clear();
}

void ScheduleEntryAtRestart(const std::string& path) {
    for (const std::string& folder : State.DeleteLaterFolders)
        if (win32::EqualsNoCase(folder, path)) return;
    ScheduleDeleteAtRestart(path);
    RaiseRestartState(1);
}

}  // namespace uninstaller
