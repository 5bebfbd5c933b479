/*
 * Handles two Alt key combinations of the install forms: each shows a message and sets flags in
 * the shared settings and run state. The log is not opened and the restore point is not made here;
 * the flags only record the request.
 */
#include "installer/ui/HiddenKeys.h"

#include <string>

#include "installer/common/InstallerGlobals.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "win32/MessageBox.h"
#include "win32/Messages.h"

namespace installer {

void HandleHiddenKey(HWND owner, int key, int shift) {
    constexpr int kAlt = 4;
    // An exact comparison, so Alt together with Shift or Ctrl does nothing.
    if (shift != kAlt) return;
    if (key == VK_F12) {
        MessageBox(owner,
                   ("The installation log file will not be deleted and will be opened when the installer closes. It "
                    "will be named 'Install Log-" +
                    Setup.NAME +
                    ".txt'. It typically will be found either in the folder where Setup.exe is located or in your temp "
                    "folder. Your temp folder is '" +
                    Folders.TempFolder + "'. Rarely it could be located in the folder you choose to install to.")
                       .c_str(),
                   "Information", MB_OK | MB_ICONINFORMATION);
        // Set once the message box is closed, as the call waits for the user; the flags for F11
        // are set before its message shows.
        Setup.KEEPLOGFILE = true;
        Globals.ShowLogAtExit = true;
    } else if (key == VK_F11) {
        const int major = OsInfo.OsMajorVersion, minor = OsInfo.OsMinorVersion;
        std::string text;
        // Holds from version 6.2 on: 10.0 passes by its major number, while 6.1 goes to the next
        // branch.
        if (major > 6 || (major == 6 && minor > 1)) {
            text =
                "An attempt will be made to create a System Restore point prior to install, but note that it may "
                "not be created if one was previously created within the last 24 hours. This is 'by design' "
                "functionality of Windows 8 and greater OS's.";
            RunState.ForceRestorePoint = true;
        } else if (major >= 5 && !(major == 5 && minor == 0)) {
            // Covers 5.1 to 6.1. Version 5.0 and anything older fall through to the last branch.
            text = "An attempt will be made to create a System Restore point prior to install.";
            RunState.ForceRestorePoint = true;
        } else {
            text = "Your version of Windows does not support System Restore.";
            // Withdraws the request for a restore point and also turns System Restore off in the
            // settings.
            RunState.ForceRestorePoint = false;
            Setup.NOSYSTEMRESTORE = true;
        }
        MessageBox(owner, text.c_str(), "Information", MB_OK | MB_ICONINFORMATION);
    }
}

}  // namespace installer
