#pragma once
// Work left to the next restart on Windows 9x, which has no delayed move: a file goes
// into "WinInit.ini"'s [Rename] section, which Windows carries out as it starts; a folder
// becomes a "DELETE:" line of the uninstaller's own after-restart list.

#include <string>

namespace uninstaller {

// Replaces target with source, or deletes source when target is empty. Errors ignored.
void ScheduleDeleteAtRestartWin9x(const std::string& source, const std::string& target);

}  // namespace uninstaller
