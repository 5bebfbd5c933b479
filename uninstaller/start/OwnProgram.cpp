/*
 * Splits the running program's Windows path into folder and name, and schedules that file's
 * deletion at the next restart unless this is the relaunching copy or an after-restart list
 * exists.
 */
#include "uninstaller/start/OwnProgram.h"

#include "installer/common/FileHelpers.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

std::string OwnProgramPath() { return win32::ProgramWindowsPath(); }

std::string OwnProgramFolder() {
    const std::string path = OwnProgramPath();
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string OwnProgramName() {
    const std::string path = OwnProgramPath();
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole path is taken as
    // the file name.
    const std::string file = path.substr(path.rfind('\\') + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void ScheduleOwnDeletion() {
    if (State.RelaunchPhase) return;
    if (installer::FileExists(OwnAfterRestartList())) return;
    ScheduleDeleteAtRestart(OwnProgramPath());
}

}  // namespace uninstaller
