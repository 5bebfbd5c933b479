/*
 * Builds the main dialog's template in two passes: first the controls that occur once, then a loop
 * that adds four controls for each of the four axes. Positions and sizes are dialog units, so they
 * scale with the font set here. A static control whose text is "#" and a number shows the bitmap
 * of that resource id, so those numbers must match registered bitmaps. Controls listed without
 * kVisible start hidden.
 */
#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/MainTemplates.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

#include <string>

// Layout: the tree on the left, the page column (326 units) beside it, the STOP,
// position and state column on the right, the connection line along the bottom.
win32::DialogTemplate MainDialogTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kBitmap = SS_BITMAP | kVisible;
    // The tree ends at 4 + 122 = 126; the page column runs from 130 to 456, where this column
    // begins.
    constexpr int kColumn = 456;  // left edge of the right-hand column

    win32::DialogTemplate dlg;
    dlg.id = IDD_MAIN;
    dlg.caption = kProgramName;
    dlg.cx = 522;
    dlg.cy = 326;
    // DS_SETFONT goes with the font face and size below: without it a dialog template carries no
    // font.
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT;
    dlg.fontFace = "MS Sans Serif";
    dlg.fontPointSize = 8;
    // The order of the items is the tab order among those with WS_TABSTOP, so moving an entry
    // changes keyboard navigation.
    dlg.items = {
        Item("SysTreeView32", "", IDC_PAGE_TREE,
             TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | kVisible, 4,
             4, 122, 306),
        Item("Button", "STOP", IDC_STOP, BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP | kVisible, kColumn + 6, 4, 50, 40),
        Item("Button", "", IDC_JOYSTICK, BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_BITMAP | WS_TABSTOP, kColumn + 6, 48, 50,
             40),
        Item("Static", "Position", IDC_POSITION_LABEL, kVisible, kColumn, 94, 62, 8),
        Item("Button", "Encoder", IDC_ENCODER, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, kColumn, 162, 62, 12),
        Item("Static", "Axis State", IDC_AXIS_STATE_LABEL, kVisible, kColumn, 180, 62, 8),
        Item("Static", "Status", IDC_STATUS_LABEL, kVisible, kColumn, 212, 62, 8),
        Item("Static", "---", IDC_STATUS, SS_CENTER | WS_BORDER | kVisible, kColumn, 222, 62, 10),
        Item("Button", "Help (F1)", IDC_HELP_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, kColumn, 276, 62, 14),
        Item("Button", "Close", IDC_CLOSE, BS_PUSHBUTTON | WS_TABSTOP | kVisible, kColumn, 294, 62, 16),
        Item("Static", "#197", IDC_LAMP, kBitmap | SS_NOTIFY, 4, 314, 8, 8),
        Item("Static", "Not connected.", IDC_CONNECT_TEXT, kVisible, 14, 314, 100, 8),
        Item("Static", "", IDC_INFO_LINE, kVisible, 120, 314, 330, 8),
    };
    for (int axis = 0; axis < 4; ++axis) {
        // Rows start at 104, 118, 132 and 146; the last ends at 157, just above the Encoder box at
        // 162.
        const int row = 104 + 14 * axis;
        dlg.items.push_back(Item("Static", "#304", kEncoderMarkerIds[axis], kBitmap, kColumn, row, 4, 11));
        dlg.items.push_back(Item("Static", "", kPositionIds[axis], SS_RIGHT | WS_BORDER | WS_DISABLED | kVisible,
                                 kColumn + 6, row, 56, 11));
        // State marks and limit bars stand side by side instead, 15 units apart: the fourth spans
        // 501 to 512, inside the dialog's width of 522.
        dlg.items.push_back(Item("Static", "#246", kAxisStateIds[axis], kBitmap, kColumn + 15 * axis, 190, 11, 10));
        dlg.items.push_back(Item("Static", "#300", kLimitBarIds[axis], kBitmap, kColumn + 15 * axis, 202, 11, 2));
    }
    return dlg;
}
