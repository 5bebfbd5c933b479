#include "uninstaller/removal/Win9xRestart.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/WinInit.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

namespace {

// The 8.3 form Windows 9x needs in "WinInit.ini"; the path itself when it has none.
std::string ShortPath(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathName(path.c_str(), buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

}  // namespace

void ScheduleDeleteAtRestartWin9x(const std::string& source, const std::string& target) {
    const std::string shortSource = ShortPath(source);
    if (installer::FolderExists(source)) {
        AddToOwnAfterRestartList("DELETE:" + shortSource);
        return;
    }
    const std::string line = (target.empty() ? std::string("NUL") : ShortPath(target)) + "=" + shortSource;
    (void)installer::AddWinInitRenameLine(State.WindowsFolder, line);  // as every scheduling error, passed over
}

}  // namespace uninstaller
