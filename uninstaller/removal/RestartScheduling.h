#pragma once
// Work left to the next restart: replacing or deleting a file or folder that is in use,
// and the delete-later list of folders whose removal failed during the run.

#include <string>

namespace uninstaller {

// Replaces target with source at the next restart, or deletes source when target is
// empty. The NT family records it with the system (MoveFileEx); errors are ignored.
void ScheduleDeleteAtRestart(const std::string& source, const std::string& target = {});

void AddDeleteLaterFolder(const std::string& folder);
// Every listed folder that still exists is deleted at the next restart (RestartState at
// least 1 each); the list is emptied.
void ScheduleDeleteLaterFolders();
// Schedules path's deletion unless it is a listed folder (those follow at the end).
void ScheduleEntryAtRestart(const std::string& path);

}  // namespace uninstaller
