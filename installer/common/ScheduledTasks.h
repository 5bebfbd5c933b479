#pragma once
// Task Scheduler 2.0 tasks: creating one from a parsed task item text
// (TaskItemText.h), running and deleting one. Shared by the installer and the
// uninstaller. Nothing raises: every failure is a false or 0 result, which the callers
// log. Folders are "\" (the root) or "\Vendor\Tools".

#include <cstdint>
#include <string>

#include "installer/common/TaskItemText.h"

namespace installer {

// Whether the scheduler service ("Schedule.Service", Windows 6 on) answers.
bool TaskSchedulerAvailable();

enum : std::int16_t { kTaskNotCreated = 0, kTaskCreated = 1, kTaskPartlyCreated = 2 };

// Builds and registers the task: kTaskCreated; kTaskPartlyCreated when a setting was
// refused (the task exists, maybe with defaults there); kTaskNotCreated when it could
// not be registered. A task that needs the highest run level and cannot get it is
// registered at the normal level when RUNELEVATEDCREATEANYWAY is set and nothing failed
// before. A failed registration removes the folders it made, unless other tasks use them.
std::int16_t CreateScheduledTask(const TaskDefinitionValues& definition);

// Runs the task now (Run, or RunEx with a session id of 0 or more, -1 meaning the
// console's, which adds TASK_RUN_USE_SESSION_ID to flags). False when the service,
// folder or task is missing or the run is refused.
bool RunScheduledTask(const std::string& name, const std::string& folder, const std::string& parameters,
                      std::int16_t& sessionId, std::int16_t& flags, const std::string& user);

// Stops (unless noStop) and deletes the task; "*.*" every task of the folder,
// "*.*<RECURSIVE>" those of two levels of sub-folders too. A folder naming MICROSOFT is
// refused. Folders left empty are removed on a best-effort basis: the result tells
// whether the task is gone.
bool DeleteScheduledTask(const std::string& name, const std::string& folder, bool noStop);

// The working folder of a program command: the text before the backslash that
// precedes the program's file name (the program part ends three characters after
// its first "." when a blank follows).
std::string GetCommandFolder(const std::string& command);

}  // namespace installer
