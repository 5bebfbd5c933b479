#include "uninstaller/state/UninstallerFolders.h"

#include "installer/common/InstallerGlobals.h"
#include "installer/settings/SystemFacts.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

void DetectUninstallerFolders() {
    // The installer's own detection, with its fallbacks; owner 0: no form asks.
    installer::DetectSystemFolders(0);
    State.SysWow64Folder = installer::Folders.SysWow64Folder;
    State.TempFolder = installer::Folders.TempFolder;
    State.WindowsFolder = installer::Folders.WindowsFolder;
    State.SystemFolder = installer::Folders.SystemFolder;
}

}  // namespace uninstaller
