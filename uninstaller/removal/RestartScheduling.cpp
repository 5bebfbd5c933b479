#include "uninstaller/removal/RestartScheduling.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "uninstaller/removal/Win9xRestart.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

void ScheduleDeleteAtRestart(const std::string& source, const std::string& target) {
    if (installer::OsInfo.OsPlatformId != 2) {
        ScheduleDeleteAtRestartWin9x(source, target);
        return;
    }
    if (target.empty())
        MoveFileEx(source.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    else
        MoveFileEx(source.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
}

void AddDeleteLaterFolder(const std::string& folder) { State.DeleteLaterFolders.push_back(folder); }

void ScheduleDeleteLaterFolders() {
    for (const std::string& folder : State.DeleteLaterFolders) {
        if (!installer::FolderExists(folder)) continue;
        ScheduleDeleteAtRestart(folder);
        RaiseRestartState(1);
    }
    State.DeleteLaterFolders.clear();
}

void ScheduleEntryAtRestart(const std::string& path) {
    for (const std::string& folder : State.DeleteLaterFolders)
        if (win32::EqualsNoCase(folder, path)) return;
    ScheduleDeleteAtRestart(path);
    RaiseRestartState(1);
}

}  // namespace uninstaller
