// Running and deleting tasks, and the working folder of a task's program.
#include "installer/common/ScheduledTasks.h"

#include <vector>

#include "installer/common/MessageWaits.h"
#include "installer/common/TaskFolders.h"
#include "installer/common/VbText.h"
#include "win32/Security.h"
#include "win32/TaskScheduler.h"

namespace installer {

namespace {

std::string FolderOrRoot(const std::string& folder) { return Trim(folder).empty() ? "\\" : folder; }

bool IsRoot(const std::string& folder) { return TaskFolderLevels(folder).empty(); }

// A folder whose tasks cannot be listed counts as holding one, so TidyFolder keeps it.
std::size_t VisibleTaskCount(const std::string& folder) {
    std::vector<std::string> names;
    return SUCCEEDED(win32::GetTasks(folder, false, &names)) ? names.size() : 1;
}

// The folder's visible tasks are gone: it goes, alone or with its parents (failures
// ignored: hidden tasks or other folders keep a level).
void TidyFolder(const std::string& folder, bool thisFolderOnly) {
    if (IsRoot(folder) || VisibleTaskCount(folder) != 0) return;
    if (thisFolderOnly)
        (void)win32::DeleteTaskFolder(folder);
    else
        RemoveEmptyTaskFolders(folder);
}

void StopBeforeDelete(const std::string& folder, const std::string& name) {
    (void)win32::StopTask(folder, name);  // a task that is not running cannot stop; the delete tells
    LetMessagesRun();
}

bool DeleteAllTasksInFolder(const std::string& folder, bool noStop, bool thisFolderOnly) {
    // The root is refused, so a wildcard delete without a folder cannot empty it.
    if (Trim(folder).empty() || IsRoot(folder)) return false;
    std::vector<std::string> names;
    if (FAILED(win32::GetTasks(folder, true, &names))) return false;
    for (const std::string& name : names) {
        if (!noStop) StopBeforeDelete(folder, name);
        // The first refused delete ends the loop: tasks deleted before it stay deleted, and the
        // folder is not tidied.
        if (FAILED(win32::DeleteTask(folder, name))) return false;
    }
    TidyFolder(folder, thisFolderOnly);
    return true;
}

std::vector<std::string> SubFolders(const std::string& folder) {
    std::vector<std::string> names;
    if (FAILED(win32::GetTaskFolders(folder, &names))) return {};
    const std::string base =
        IsRoot(folder) ? "" : (folder.ends_with('\\') ? folder.substr(0, folder.size() - 1) : folder);
    for (std::string& name : names) name = base + "\\" + name;
    return names;
}

// The folder and two levels of sub-folders below it.
bool DeleteTaskFolderTree(const std::string& folder, bool noStop) {
    if (Trim(folder).empty() || IsRoot(folder)) return false;
    bool any = false;
    for (const std::string& sub : SubFolders(folder)) {
        // The innermost folders go first, because a folder that still has sub-folders cannot be
        // removed. The call stands left of || so that it runs even when any is already true.
        for (const std::string& inner : SubFolders(sub)) any = DeleteAllTasksInFolder(inner, noStop, true) || any;
        any = DeleteAllTasksInFolder(sub, noStop, true) || any;
    }
    // Only the top folder is tidied together with its parents. The result is true when the
    // deletion succeeded for at least one of the folders.
    return DeleteAllTasksInFolder(folder, noStop, false) || any;
}

}  // namespace

bool RunScheduledTask(const std::string& name, const std::string& folder, const std::string& parameters,
                      std::int16_t& sessionId, std::int16_t& flags, const std::string& user) {
    const std::string where = FolderOrRoot(folder);
    if (FAILED(win32::ConnectTaskService()) || !win32::TaskFolderExists(where) || !win32::GetTask(where, name))
        return false;
    // The chosen id goes back to the caller through the reference. With no console session Windows
    // returns 0xFFFFFFFF, which becomes -1 again and so counts as no session.
    if (sessionId == -1) sessionId = static_cast<std::int16_t>(WTSGetActiveConsoleSessionId());
    if (sessionId < 0 && flags <= 0) return SUCCEEDED(win32::RunTask(where, name, parameters));
    // TASK_RUN_USE_SESSION_ID is 4: flags 0 become 4, flags 2 become 6.
    if (sessionId >= 0)
        flags = flags == 0 ? TASK_RUN_USE_SESSION_ID : static_cast<std::int16_t>(flags | TASK_RUN_USE_SESSION_ID);
    return SUCCEEDED(win32::RunTask(where, name, parameters, flags, sessionId, user));
}

bool DeleteScheduledTask(const std::string& name, const std::string& folder, bool noStop) {
    // Checked on the whole path in upper case, so the name is caught at any depth and in any
    // spelling of its letters.
    if (Holds(UCase(folder), "MICROSOFT")) return false;
    if (FAILED(win32::ConnectTaskService())) return false;
    const std::string pattern = UCase(Trim(name));
    if (pattern == "*.*<RECURSIVE>") return DeleteTaskFolderTree(folder, noStop);
    if (pattern == "*.*") return DeleteAllTasksInFolder(folder, noStop, false);
    const std::string where = FolderOrRoot(folder);
    if (!win32::TaskFolderExists(where)) return false;
    if (!noStop) {
        if (!win32::GetTask(where, name) || FAILED(win32::StopTask(where, name))) return false;
        LetMessagesRun();
    }
    if (FAILED(win32::DeleteTask(where, name))) return false;
    // Best effort: a parent that other tasks still use stays, and the task is gone all the same.
    TidyFolder(where, false);
    return true;
}

std::string GetCommandFolder(const std::string& command) {
    std::string program = command;
    const std::size_t dot = command.find('.');
    // For C:\Tools\run.exe /q the dot is at 12 and the blank at 16, so program is the first 16
    // characters.
    if (dot != std::string::npos && dot + 4 < command.size() && command[dot + 4] == ' ')
        program = command.substr(0, dot + 4);
    // Without a backslash rfind gives npos, and npos + 1 is 0: the whole program is the file name.
    const std::string fileName = program.substr(program.rfind('\\') + 1);
    const std::size_t at = fileName.empty() ? std::string::npos : command.find(fileName);
    // In the same example run.exe starts at 9, so the first 8 characters, C:\Tools, are returned.
    if (at != std::string::npos && at >= 2) return command.substr(0, at - 1);
    return program;
}

}  // namespace installer
