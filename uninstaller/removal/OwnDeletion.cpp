#include "uninstaller/removal/OwnDeletion.h"

#include "installer/common/FileHelpers.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/state/OwnProgram.h"
#include "uninstaller/state/UninstallCommandLine.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

void ScheduleOwnDeletion() {
    if (State.RelaunchPhase) return;
    // A run started by another uninstall runs in that one's temp copy, which schedules it.
    if (ReadUninstallSwitches(State.CommandText).RunFromUninstall) return;
    if (installer::FileExists(OwnAfterRestartList())) return;
    ScheduleDeleteAtRestart(OwnProgramPath());
}

}  // namespace uninstaller
