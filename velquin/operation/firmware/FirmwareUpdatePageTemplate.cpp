/*
 * Builds the page's dialog template in memory: a fixed list of controls first, then the result
 * lines, whose ids and positions are computed from the line number. The ids tie the controls to
 * the page's handlers.
 */
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: the options on top, the controller and file rows below them, the
// progress bar and status line, then the multi-update result lines in two columns.
win32::DialogTemplate FirmwareUpdatePageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_FIRMWARE_UPDATE_PAGE);
    // The reset box and the progress bar lack WS_VISIBLE and so start hidden; ApplyLanguage shows
    // the box when the firmware is new enough. The push-like boxes start disabled until the page's
    // code enables them.
    page.items = {
        Item("Button", "Firmware Update", IDC_FW_GROUP, BS_GROUPBOX | kVisible, 8, 6, 316, 262),
        Item("Button", "Reset User Data to Defaults", IDC_FW_RESET_USER_DATA, BS_AUTOCHECKBOX | WS_TABSTOP, 18, 20, 200,
             10),
        Item("Button", "Assign INI File after Update", IDC_FW_ASSIGN_INI, kCheckBox, 18, 34, 200, 10),
        Item("Button", "Multi Controller Update!", IDC_FW_MULTI, kCheckBox, 18, 48, 200, 10),
        Item("Button", "Select INI File", IDC_FW_SELECT_INI, kPushBox | WS_DISABLED, 18, 64, 96, 14),
        Item("Static", "", IDC_FW_INI_NAME, kVisible, 122, 67, 196, 8),
        Item("Button", "[Re-Detect Controller]", IDC_FW_REDETECT, kPushBox | WS_DISABLED, 18, 84, 96, 14),
        Item("Static", "", IDC_FW_MODEL, kVisible, 122, 87, 196, 8),
        Item("Button", "Select Firmware File", IDC_FW_SELECT_FILE, kPushBox | WS_DISABLED, 18, 104, 96, 14),
        Item("Static", "", IDC_FW_FILE_NAME, kVisible, 122, 107, 196, 8),
        Item("Button", "Update!", IDC_FW_UPDATE, kPushBox | WS_DISABLED, 18, 124, 96, 14),
        Item("msctls_progress32", "", IDC_FW_PROGRESS, WS_BORDER, 122, 125, 196, 12),
        Item("Static", "", IDC_FW_STATUS, kVisible, 18, 144, 300, 8),
    };
    for (int line = 0; line < kMultiUpdateLines; ++line)
        page.items.push_back(Item("Static", "", MultiUpdateLineId(line), kVisible, 18 + 152 * (line / 7),
                                  158 + 14 * (line % 7), 148, 8));
    return page;
}
