/*
 * Splits a scheduler folder path into cumulative levels, then walks the list forwards to create
 * folders and backwards to delete them, so a parent exists before its child and goes after it.
 */
#include "installer/common/TaskFolders.h"

#include "win32/TaskScheduler.h"

namespace installer {

std::vector<std::string> TaskFolderLevels(const std::string& folder) {
    std::vector<std::string> levels;
    std::string path;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('\\', start);
        if (end == std::string::npos) end = folder.size();
        // Leading, trailing and doubled backslashes give empty pieces that add no level: "\A\\B\"
        // still yields "\A" and "\A\B".
        if (end > start) {
            path += "\\" + folder.substr(start, end - start);
            levels.push_back(path);
        }
        start = end + 1;
    }
    return levels;
}

void MakeTaskFolders(const std::string& folder) {
    // A level that exists already fails; the task's registration tells whether the folder is there.
    for (const std::string& level : TaskFolderLevels(folder)) (void)win32::CreateTaskFolder(level);
}

void RemoveEmptyTaskFolders(const std::string& folder) {
    const auto levels = TaskFolderLevels(folder);
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (FAILED(win32::DeleteTaskFolder(*it))) return;
}

}  // namespace installer
