#pragma once
// Links marked "<NOUAC>" start a program that needs administrator rights without the
// elevation prompt: each such program gets a hidden scheduled task of the program's
// task folder that runs it elevated on demand, and its links start the intermediary
// helper (QormIntermediary.exe in the program folder), which runs that task. Links
// alike in all but their location share one task. Whatever fails leaves the links as
// configured.

#include <cstddef>

namespace installer {

// Appends a CREATE task item per group of alike marked links to the run's task list,
// before the walk that creates the tasks. Only on Windows 6 on with the scheduler, as
// an administrator, not for the logged-on user. At most kMaxHelperTaskNames names: a
// link beyond them keeps its target, logged.
void BuildNoUacHelperTasks();

// After that walk: writes the intermediary and points the links of every task that was
// created at it; the links of a task that was not keep their target, logged.
void PointNoUacLinks();

constexpr std::size_t kMaxHelperTaskNames = 30;

}  // namespace installer
