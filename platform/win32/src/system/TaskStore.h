#pragma once
// Where the task scheduler keeps its folders and tasks: <root>/system/tasks, one host
// folder per task folder and one text file per task ("<escaped name>.task").

#include <optional>
#include <string>
#include <vector>

#include "win32/TaskScheduler.h"

namespace win32::system {

// "\A\B", "A\B", "A\B\" or "\" -> {"A", "B"} or {}; nothing for an empty component.
std::optional<std::vector<std::string>> TaskFolderParts(const std::string& path);
// "\A\B" for the parts.
std::string TaskFolderText(const std::vector<std::string>& parts);

// The host folder of an existing task folder (names matched case-insensitively).
std::optional<std::string> FindTaskFolder(const std::vector<std::string>& parts);
// The host file of an existing task of the folder.
std::optional<std::string> FindTaskFile(const std::string& hostFolder, const std::string& name);
std::string NewTaskFile(const std::string& hostFolder, const std::string& name);

std::vector<std::string> SubFolderNames(const std::string& hostFolder);
std::vector<std::string> TaskFileNames(const std::string& hostFolder);  // the tasks' names

std::string SerializeTask(const RegisteredTask& task);
RegisteredTask ParseTask(const std::string& text);

}  // namespace win32::system
