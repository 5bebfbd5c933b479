#pragma once
// The removal steps that the removal run calls and that are built later (processes,
// tasks). Each is defined, one line, in RemovalPending.cpp until its step
// is built.

namespace uninstaller {

// Processes and tasks
void CloseConflictingProcesses();
void ProcessUninstallTasks();

}  // namespace uninstaller
