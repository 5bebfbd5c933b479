/*
 * Describes the I/O Setup page as a list of dialog items placed on a blank page template. The ids
 * tie each item to the page class, which fills the three lists at run time, so they start out
 * empty here.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "win32/Windows.h"

// Layout: three groups one below the other: the ETS mode, the status LED, and the
// AUX-I/O's status output and stop input.
win32::DialogTemplate AuxIoPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_AUX_IO_PAGE);
    // Labels start at 16 and controls at 100, and the lists end at 310, inside the groups' right
    // edge of 318. Groups are 8 units apart: the first ends at 8 + 36 = 44 and the next starts at
    // 52. A list's height includes its dropped part, hence 110 for a one-line control.
    page.items = {
        Item("Button", "ETS", IDC_AUX_ETS_GROUP, kGroup, 8, 8, 310, 36),
        Item("Static", "Ets Mode:", IDC_AUX_ETS_MODE_LABEL, kVisible, 16, 24, 80, 8),
        Item("ComboBox", "", IDC_AUX_ETS_MODE, kList, 100, 22, 210, 110),
        Item("Button", "LED", IDC_AUX_LED_GROUP, kGroup, 8, 52, 310, 32),
        Item("Static", "Status LED forced Off:", IDC_AUX_NO_LED_LABEL, kVisible, 16, 67, 80, 8),
        Item("Button", "Off", IDC_AUX_NO_LED, BS_AUTOCHECKBOX | WS_TABSTOP | kVisible, 100, 66, 60, 10),
        Item("Button", "AUX-I/O", IDC_AUX_IO_GROUP, kGroup, 8, 92, 310, 56),
        Item("Static", "Status Signal Output:", IDC_AUX_STATUS_OUT_LABEL, kVisible, 16, 108, 80, 8),
        Item("ComboBox", "", IDC_AUX_STATUS_OUT, kList, 100, 106, 210, 100),
        Item("Static", "Stop Input Function:", IDC_AUX_STOP_POL_LABEL, kVisible, 16, 128, 80, 8),
        Item("ComboBox", "", IDC_AUX_STOP_POL, kList, 100, 126, 210, 160),
    };
    return page;
}
