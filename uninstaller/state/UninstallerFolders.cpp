#include "uninstaller/state/UninstallerFolders.h"

#include <string>

#include "installer/common/FileAttributes.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/SystemQueries.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"

namespace uninstaller {

namespace {

std::string WithoutTrailingBackslash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

std::string SystemCallFolder(UINT (*call)(LPSTR, UINT)) {
    char buffer[256] = {};
    return call(buffer, sizeof buffer) > 0 ? installer::CutAtNul(std::string(buffer, sizeof buffer)) : std::string();
}

}  // namespace

void DetectUninstallerFolders() {
    State.SysWow64Folder = installer::OsInfo.Is64BitWindows ? installer::GetSystemWow64Folder() : std::string();
    State.TempFolder = installer::GetTempFolder();
    State.WindowsFolder = installer::GetSpecialFolder(CSIDL_WINDOWS, 0);
    State.SystemFolder = installer::GetSpecialFolder(CSIDL_SYSTEM, 0);
    if (State.WindowsFolder.empty() || State.SystemFolder.empty()) {
        State.WindowsFolder = SystemCallFolder(&GetWindowsDirectory);
        State.SystemFolder = SystemCallFolder(&GetSystemDirectory);
    }
    if (State.WindowsFolder.empty()) State.WindowsFolder = "C:\\WINDOWS";
    if (State.SystemFolder.empty()) State.SystemFolder = "C:\\WINDOWS\\SYSTEM";
    if (State.TempFolder.empty()) State.TempFolder = "C:\\WINDOWS\\TEMP";
    State.WindowsFolder = WithoutTrailingBackslash(State.WindowsFolder);
    State.SystemFolder = WithoutTrailingBackslash(State.SystemFolder);
    State.TempFolder = WithoutTrailingBackslash(State.TempFolder);
}

}  // namespace uninstaller
