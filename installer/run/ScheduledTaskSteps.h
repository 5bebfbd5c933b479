#pragma once
// The install run's two walks over the task items: creating and deleting tasks (before
// the links) and running tasks (after the uninstall definition file is written). Each
// item is done for its audience, as the logged-on user where the install acts for one,
// and logged; a task that fails never stops the install.

namespace installer {

// CREATE and DELETE items; created tasks are recorded for the uninstall
// (InstallRecords.CreatedTasks).
void ProcessScheduledTasks();

// RUN items.
void RunScheduledTasks();

}  // namespace installer
