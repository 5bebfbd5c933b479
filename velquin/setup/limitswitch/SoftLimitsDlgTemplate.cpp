/*
 * Builds the layout of the soft limits dialog in memory, in dialog units, and returns it by value.
 * The items are created in the order they are appended, and that order is also the tab order: four
 * lower edits, four upper edits, then Read, Send!, OK and Cancel. The texts and group boxes have
 * no tab stop, so they can stand in between. Each row takes its control ids from the arrays at the
 * same axis index, which ties row 0 to X and row 3 to A.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/limitswitch/SoftLimitsDlgIds.h"
#include "win32/Windows.h"

// Layout: the lower limits on the left, the upper ones on the right, one row per
// axis; Read and Send! below them, OK and Cancel at the bottom. The X lower limit
// comes first in the tab order.
win32::DialogTemplate SoftLimitsDlgTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    // An automatic check box drawn as a push button: it stays pressed while checked, and a click
    // has already changed its state when the handler runs.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr const char* kLetters[] = {"X", "Y", "Z", "A"};

    win32::DialogTemplate dialog;
    dialog.id = IDD_SOFT_LIMITS;
    dialog.caption = "Soft Limits:";
    dialog.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.cx = 236;
    dialog.cy = 136;
    for (int axis = 0; axis < 4; ++axis) {
        // The rows are 16 units apart: X starts at 20 and A at 68, so the last edit ends at 80,
        // inside the group boxes that end at 90.
        const int y = 20 + axis * 16;
        dialog.items.push_back(Item("Edit", "", kSoftLimitMinIds[axis], kEdit, 24, y, 60, 12));
    }
    for (int axis = 0; axis < 4; ++axis) {
        const int y = 20 + axis * 16;
        dialog.items.push_back(Item("Edit", "", kSoftLimitMaxIds[axis], kEdit, 138, y, 60, 12));
    }
    for (int axis = 0; axis < 4; ++axis) {
        const int y = 20 + axis * 16;
        // Two units down centres the text of height 8 on the edit of height 12.
        dialog.items.push_back(Item("Static", kLetters[axis], IDC_STATIC, kVisible, 12, y + 2, 10, 8));
        dialog.items.push_back(Item("Static", "mm", kSoftLimitMinUnitIds[axis], kVisible, 88, y + 2, 28, 8));
        dialog.items.push_back(Item("Static", kLetters[axis], IDC_STATIC, kVisible, 126, y + 2, 10, 8));
        dialog.items.push_back(Item("Static", "mm", kSoftLimitMaxUnitIds[axis], kVisible, 202, y + 2, 28, 8));
    }
    dialog.items.push_back(
        Item("Button", "Lower Soft Limit", IDC_SOFT_LIMITS_LOWER_GROUP, BS_GROUPBOX | kVisible, 6, 6, 112, 84));
    dialog.items.push_back(
        Item("Button", "Upper Soft Limit", IDC_SOFT_LIMITS_UPPER_GROUP, BS_GROUPBOX | kVisible, 120, 6, 112, 84));
    dialog.items.push_back(Item("Button", "Read", IDC_SOFT_LIMITS_READ, kPushBox, 6, 96, 54, 14));
    dialog.items.push_back(Item("Button", "Send!", IDC_SOFT_LIMITS_SEND, kPushBox, 64, 96, 54, 14));
    dialog.items.push_back(Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible, 120, 116, 54, 14));
    dialog.items.push_back(Item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | kVisible, 178, 116, 54, 14));
    return dialog;
}
