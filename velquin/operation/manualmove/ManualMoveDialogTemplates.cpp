#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
constexpr DWORD kLabel = SS_LEFT | kVisible;
constexpr const char* kAxisNames[4] = {"X", "Y", "Z", "A"};

win32::DialogTemplate ModalDialog(int id, const char* caption, int cx, int cy) {
    win32::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    return dialog;
}

void AddOkCancel(win32::DialogTemplate& dialog) {
    const int y = dialog.cy - 20;
    dialog.items.push_back(
        Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | kVisible, dialog.cx - 120, y, 54, 14));
    dialog.items.push_back(
        Item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | kVisible, dialog.cx - 60, y, 54, 14));
}

}  // namespace

// One row per axis: letter, edit, unit.
win32::DialogTemplate HomePositionDlgTemplate() {
    win32::DialogTemplate dialog = ModalDialog(IDD_HOME_POSITION, "Home Position", 150, 100);
    dialog.items.push_back(Item("Button", "Home Position", IDC_HOME_GROUP, kGroup, 6, 4, 138, 70));
    for (int axis = 0; axis < 4; ++axis) {
        const int y = 16 + axis * 14;
        dialog.items.push_back(Item("Static", kAxisNames[axis], -1, kLabel, 14, y + 2, 12, 8));
        dialog.items.push_back(Item("Edit", "", kHomeEditIds[axis], kEdit, 28, y, 70, 12));
        dialog.items.push_back(Item("Static", "", kHomeUnitIds[axis], kLabel, 102, y + 2, 36, 8));
    }
    AddOkCancel(dialog);
    return dialog;
}

// The two grids side by side (rows X..A, columns steps 1..4), the special velocity
// and acceleration below them.
win32::DialogTemplate CalRmSequenceDlgTemplate() {
    win32::DialogTemplate dialog = ModalDialog(IDD_CAL_RM_SEQUENCE, "CAL / RM Sequence", 250, 170);
    struct Grid {
        int group;
        const char* title;
        const int (*boxes)[4];
        int x;
    };
    for (const Grid& grid : {Grid{IDC_SEQ_CAL_GROUP, "Cal Sequence", kCalStepBoxIds, 6},
                             Grid{IDC_SEQ_RM_GROUP, "RM Sequence", kRmStepBoxIds, 128}}) {
        dialog.items.push_back(Item("Button", grid.title, grid.group, kGroup, grid.x, 4, 116, 76));
        for (int step = 0; step < 4; ++step) {
            static constexpr const char* kSteps[4] = {"1", "2", "3", "4"};
            dialog.items.push_back(Item("Static", kSteps[step], -1, kLabel, grid.x + 30 + step * 20, 14, 10, 8));
        }
        for (int axis = 0; axis < 4; ++axis) {
            const int y = 26 + axis * 12;
            dialog.items.push_back(Item("Static", kAxisNames[axis], -1, kLabel, grid.x + 10, y, 12, 8));
            for (int step = 0; step < 4; ++step)
                dialog.items.push_back(
                    Item("Button", "", grid.boxes[axis][step], kCheck, grid.x + 30 + step * 20, y, 10, 10));
        }
    }
    dialog.items.push_back(
        Item("Button", "Use special Vel Accel settings:", IDC_SEQ_USE_SPECIAL, kCheck, 6, 86, 238, 10));
    for (int axis = 0; axis < 4; ++axis) {
        const int x = 40 + axis * 46;
        dialog.items.push_back(Item("Static", kAxisNames[axis], -1, kLabel, x + 18, 100, 10, 8));
        dialog.items.push_back(Item("Edit", "", kVCalEditIds[axis], kEdit | WS_DISABLED, x, 110, 42, 12));
        dialog.items.push_back(Item("Edit", "", kACalEditIds[axis], kEdit | WS_DISABLED, x, 126, 42, 12));
    }
    dialog.items.push_back(Item("Static", "Vel", -1, kLabel, 6, 112, 30, 8));
    dialog.items.push_back(Item("Static", "Accel", -1, kLabel, 6, 128, 30, 8));
    dialog.items.push_back(Item("Static", "mm/s", IDC_SEQ_VCAL_UNIT, kLabel, 226, 112, 22, 8));
    dialog.items.push_back(Item("Static", "m/s\xB2", IDC_SEQ_ACAL_UNIT, kLabel, 226, 128, 22, 8));
    AddOkCancel(dialog);
    return dialog;
}
