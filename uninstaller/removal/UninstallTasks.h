#pragma once
// The scheduled-task items of the uninstall definition file.

namespace uninstaller {

// On Windows 6 and later with the scheduler service: every UNINSTALLCREATE item, then
// every UNINSTALLRUN, then every UNINSTALLDELETE, each for its audience and, when the
// uninstaller acts for the logged-on user, as that user unless the item asks for the
// administrator's context. A sealed task password is opened for its create. Errors
// are ignored.
void ProcessUninstallTasks();

}  // namespace uninstaller
