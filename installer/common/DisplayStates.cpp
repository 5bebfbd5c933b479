/*
 * Reads theme, data execution prevention and font smoothing settings from Windows into the shared
 * DisplayStates. The theme and ClearType checks read OsInfo, which has to be filled before they
 * run.
 */
#include "installer/common/DisplayStates.h"

#include "installer/common/InstallerGlobals.h"
#include "win32/Shell.h"
#include "win32/MessageQueue.h"
#include "win32/SystemInfo.h"

namespace installer {

DisplayStateValues DisplayStates;

void DetectThemeActive() {
    DisplayStates.ThemeActive = 0;
    // Version 5.0 is left out, 5.1 and 5.2 pass, and so does everything from 6 up.
    const bool styles = (OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion > 0) || OsInfo.OsMajorVersion >= 6;
    if (styles) DisplayStates.ThemeActive = IsThemeActive() ? 1 : 0;
}

void DetectDepPolicy() {
    switch (GetSystemDEPPolicy()) {
        case 0:
        case 2: DisplayStates.DepPolicy = 0; break;
        case 1:
        case 3: DisplayStates.DepPolicy = 1; break;
        default: DisplayStates.DepPolicy = 2; break;
    }
}

void DetectClearType() {
    DisplayStates.ClearTypeOn = false;
    if (OsInfo.OsMajorVersion < 5 || (OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion == 0)) return;
    BOOL smoothing = FALSE;
    UINT type = 0;
    // Both queries must succeed and smoothing must be on; otherwise ClearTypeOn stays false.
    if (SystemParametersInfo(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) &&
        SystemParametersInfo(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0))
        DisplayStates.ClearTypeOn = smoothing && type == FE_FONTSMOOTHINGCLEARTYPE;
}

void SetShieldIcon(HWND button) { SendMessage(button, BCM_SETSHIELD, 0, 1); }

}  // namespace installer
