/*
 * Builds the page's dialog template in code: style combinations first, then a list of controls
 * with text, id, style and rectangle. The ids are those CSyncPage binds to its members and maps to
 * its handlers.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "win32/Windows.h"

// Layout: the page frame around two groups, each with its picture on the left and
// its buttons beside it; the status line at the bottom.
win32::DialogTemplate SyncPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    // With BS_AUTOCHECKBOX Windows toggles the box before it reports the click, and BS_PUSHLIKE
    // makes it look like a button that stays down. The page's handlers rely on finding the new
    // state.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    constexpr DWORD kPicture = SS_BITMAP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_SYNC_PAGE);
    // The last four numbers are left, top, width and height. The controller group ends at 22 + 112
    // = 134 and the file group starts at 142, so a taller group means moving what lies below. List
    // order is also tab order. "#206" and "#207" name the rest bitmaps by number and must follow
    // their constants.
    page.items = {
        Item("Button", "Load/Save/Transmit", IDC_SYNC_FRAME, kGroup, 7, 7, 312, 292),
        Item("Button", "Controller", IDC_SYNC_CONTROLLER_GROUP, kGroup, 16, 22, 294, 112),
        Item("Static", "#206", IDC_CONTROLLER_PICTURE, kPicture, 28, 40, 64, 48),
        Item("Button", "Read Controller", IDC_READ_CONTROLLER, kPushBox, 120, 38, 150, 16),
        Item("Button", "Send Controller", IDC_SEND_CONTROLLER, kPushBox, 120, 60, 150, 16),
        Item("Button", "Save Controller", IDC_SAVE_CONTROLLER, kPushBox, 120, 82, 150, 16),
        Item("Button", "Show Error Protocol", IDC_SHOW_ERROR_PROTOCOL, BS_AUTOCHECKBOX | WS_TABSTOP | kVisible, 120,
             110, 170, 10),
        Item("Button", "File I/O", IDC_SYNC_FILE_GROUP, kGroup, 16, 142, 294, 126),
        Item("Static", "#207", IDC_FILE_PICTURE, kPicture, 28, 160, 64, 48),
        Item("Button", "Load INI", IDC_LOAD_INI, kButton, 120, 158, 150, 16),
        Item("Button", "Save INI", IDC_SAVE_INI, kButton, 120, 180, 150, 16),
        Item("Button", "Reset to Defaults", IDC_RESET_DEFAULTS, kPushBox, 120, 202, 150, 16),
        Item("Button", "Export VX Setup", IDC_EXPORT_VX, kButton & ~WS_VISIBLE, 120, 240, 150, 16),
        Item("Static", "", IDC_SYNC_STATUS, SS_CENTER | kVisible, 16, 278, 294, 10),
    };
    return page;
}
