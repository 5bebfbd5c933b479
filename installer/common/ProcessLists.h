#pragma once
// The running processes as two parallel lists (names or full image paths, and ids in
// decimal), and the processes among them that hold a path the install or uninstall
// must replace: ProcessesToClose, which the caller offers to end. The installer and
// the uninstaller share both.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace installer {

struct ProcessToClose {
    DWORD Id = 0;
    std::string Name;  // the names-list entry that matched
};

// Each process once (the kill list); every listing below empties it.
extern std::vector<ProcessToClose> ProcessesToClose;

// Empties both lists and fills them the way the platform allows: Windows 9x (platform
// 1) executable names by Toolhelp; NT 4 PSAPI; Windows 2000 PSAPI with the debug
// privilege; later Windows the same, or with useToolhelp (64-bit Windows) Toolhelp's
// full paths. True when a process was listed.
bool ListRunningProcesses(std::vector<std::string>& names, std::vector<std::string>& ids, int platformId,
                          int majorVersion, int minorVersion, bool useToolhelp);
// The same with executable names (PSAPI's paths on Windows 2000), for finding the
// logged-on user's processes.
bool ListProcessesMediumIL(std::vector<std::string>& names, std::vector<std::string>& ids, int platformId,
                           int majorVersion, int minorVersion);
// Adds every process whose program file can be read (its full path), in enumeration
// order; empties names only. The number added.
std::int16_t ListProcessesPsapi(std::vector<std::string>& names, std::vector<std::string>& ids);

// Empties names, then adds every process of a Toolhelp snapshot: its image name, or
// with fullPath its whole image path (Windows 6.0 on: by query, with the limited right
// when the full one is refused; earlier: its first module), leaving out processes
// that cannot be read and, with fullPath, the idle process (id 0). The number added;
// 0 when no snapshot can be taken.
std::int16_t ListProcessesToolhelp(std::vector<std::string>& names, std::vector<std::string>& ids, bool fullPath);

// Adds the processes of the lists that run path: mode -1 a folder, which takes every
// process inside it (not a sibling folder that merely begins with the same text);
// other modes one file, matched whole (on 64-bit Windows 5.1 and 5.2 also a process
// listed by its name only, unless it is one of the setup engine's own programs).
// Case is ignored; a process already listed is not added again.
void MarkProcessesToClose(const std::string& path, std::int16_t mode, const std::vector<std::string>& names,
                          const std::vector<std::string>& ids);

}  // namespace installer
