#pragma once
// The running uninstaller's own file, as its folder and name (App.Path, App.EXEName).

#include <string>

namespace uninstaller {

std::string OwnProgramPath();    // the Windows path of the running program's image
std::string OwnProgramFolder();  // without a trailing backslash
std::string OwnProgramName();    // the file name without its extension

// The working copy's end: the running program file is deleted at the next restart,
// unless its folder holds the after-restart list named after it ("Qormregisf-" + name
// + ".dat"), whose pass deletes it then. The first copy of a relaunch never deletes
// itself: it is the program folder's uninstaller.
void ScheduleOwnDeletion();

}  // namespace uninstaller
