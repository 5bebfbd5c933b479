/*
 * Switches WOW64 file-system redirection for the calling thread; the revert needs the value the
 * disabling call saved, so it belongs after a successful disable on the same thread.
 */
#include "installer/common/FsRedirection.h"

#include "installer/common/InstallerGlobals.h"
#include "win32/WindowsPaths.h"

namespace installer {

bool RedirectionOff = false;

namespace {
PVOID g_oldValue = nullptr;  // what the disabling call returned, for the revert
}  // namespace

std::int16_t DisableFsRedirection() {
    if (!OsInfo.Is64BitWindows || !Wow64DisableWow64FsRedirection(&g_oldValue)) return 0;
    RedirectionOff = true;
    return 1;
}

std::int16_t RevertFsRedirection() {
    if (!OsInfo.Is64BitWindows || !Wow64RevertWow64FsRedirection(g_oldValue)) return 0;
    RedirectionOff = false;
    return 1;
}

}  // namespace installer
