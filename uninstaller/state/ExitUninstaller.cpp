/*
 * Gives back the token and the mutex before throwing, since the throw leaves at once; the handle
 * is set to null so that a second call releases nothing twice.
 */
#include "uninstaller/state/ExitUninstaller.h"

#include "installer/common/ExitInstaller.h"
#include "installer/common/Impersonation.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Processes.h"

namespace uninstaller {

void ExitUninstaller(int code) {
    installer::CloseUserToken();
    if (State.MutexHandle) {
        ReleaseMutex(State.MutexHandle);
        CloseHandle(State.MutexHandle);
        State.MutexHandle = nullptr;
    }
    throw installer::InstallerExit{code > 0 ? code : 0};
}

}  // namespace uninstaller
