/*
 * Records, or takes back, a file replacement for the next restart, in the system's pending moves
 * on the NT family and in WinInit.ini otherwise. Cancelling has to be given the same platform and
 * source as scheduling, since these choose the store and the entry.
 */
#include "installer/common/ReplaceAtRestart.h"

#include "installer/common/PendingMoves.h"
#include "installer/common/WinInit.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

constexpr DWORD kShortPathBuffer = 255;

}  // namespace

std::string GetShortPath(const std::string& path) {
    char buffer[kShortPathBuffer] = {};
    const DWORD length = GetShortPathName(path.c_str(), buffer, kShortPathBuffer);
    // GetShortPathName returns 0 on failure and the needed size when the buffer is too small; both
    // give an empty text.
    return length > 0 && length < kShortPathBuffer ? std::string(buffer, length) : std::string();
}

bool ScheduleReplaceAtRestart(std::int32_t platform, const std::string& windowsFolder, const std::string& source,
                              const std::string& target) {
    if (platform == 2) {
        // Full paths: a short form may be missing or too long, and the system takes both.
        if (target.empty()) return MoveFileEx(source.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
        return MoveFileEx(source.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != 0;
    }
    const std::string shortSource = GetShortPath(source);
    // The new name stands left of "=" and the old one right; "NUL" on the left makes Windows
    // delete the source.
    const std::string shortTarget = target.empty() ? std::string("NUL") : GetShortPath(target);
    if (shortSource.empty() || shortTarget.empty()) {
        // A short form that is merely too long sets no system error, so one is set here for the
        // caller to read.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return AddWinInitRenameLine(windowsFolder, shortTarget + "=" + shortSource);
}

void CancelReplaceAtRestart(std::int32_t platform, const std::string& windowsFolder, const std::string& source) {
    if (platform == 2) {
        CancelPendingMove(source);
        return;
    }
    const std::string shortSource = GetShortPath(source);
    // A source that no longer exists has no short form, so its path is then matched as given.
    RemoveWinInitRenameSource(windowsFolder, shortSource.empty() ? source : shortSource);
}

}  // namespace installer
