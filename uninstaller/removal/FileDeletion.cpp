/*
 * Deletes files and folders and passes those that are in use on to the restart. The delete
 * functions try at once, InUseError judges the system error, and LeaveToRestart sorts the path by
 * what it finds on disk.
 */
#include "uninstaller/removal/FileDeletion.h"

#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbError.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Errors.h"
#include "win32/FileSystem.h"

namespace uninstaller {

bool InUseError(unsigned long systemError) {
    const long number = installer::FileError(systemError).Number;
    return number == 70 || number == 75;
}

void LeaveToRestart(const std::string& path) {
    // A path that is neither folder nor file by now falls through both tests, so no restart is
    // asked for.
    if (installer::FolderExists(path)) {
        AddDeleteLaterFolder(path);
    } else if (installer::FileExists(path)) {
        ScheduleDeleteAtRestart(path);
        RaiseRestartState(1);
        Question.List3.push_back(path);
    }
}

void DeleteOrLeaveToRestart(const std::string& file) {
    if (!DeleteFile(file.c_str()) && InUseError(GetLastError())) LeaveToRestart(file);
}

void RemoveFolderOrLeaveToRestart(const std::string& folder) {
    if (!RemoveDirectory(folder.c_str()) && InUseError(GetLastError())) LeaveToRestart(folder);
}

void DeleteMatchingOrLeaveToRestart(const std::string& pattern) {
    // Keeps the trailing backslash: "C:\x\*.dll" gives "C:\x\", to which each found name is added.
    const std::string folder = pattern.substr(0, pattern.rfind('\\') + 1);
    // The names are collected and the search closed before anything is deleted, so the deletions
    // cannot disturb the listing.
    std::vector<std::string> files;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    for (const std::string& file : files) {
        SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteOrLeaveToRestart(file);
    }
}

}  // namespace uninstaller
