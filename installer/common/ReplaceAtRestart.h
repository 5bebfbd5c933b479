#pragma once
// Replacing a file at the next restart, when it is in use now: the NT family records
// the move with the system (MoveFileEx), Windows 9x takes a [Rename] line of
// "WinInit.ini", which needs the short (8.3) paths.

#include <cstdint>
#include <string>

namespace installer {

// The short form of an existing path; empty when the system gives none that fits 255
// characters.
std::string GetShortPath(const std::string& path);

// Replaces target by source at the next restart, or deletes source then when target is
// empty. platform: 2 the NT family, else Windows 9x. False (the system's error kept)
// when the request could not be recorded.
[[nodiscard]] bool ScheduleReplaceAtRestart(std::int32_t platform, const std::string& windowsFolder,
                                            const std::string& source, const std::string& target);

// Takes back what ScheduleReplaceAtRestart recorded for source; errors are ignored.
void CancelReplaceAtRestart(std::int32_t platform, const std::string& windowsFolder, const std::string& source);

}  // namespace installer
