/*
 * Builds the templates of the Home Position, CAL/RM Sequence and Cal Learn dialogs as plain data.
 * Each builder starts from a common modal frame, appends its controls with positions worked out
 * from the row or column index, and returns the template by value for RegisterManualMoveResources
 * to register. The order of the items matters, because Windows takes the Tab order and the extent
 * of WS_GROUP groups from it. Texts and values that depend on settings are left empty or
 * provisional here and are filled when a dialog opens.
 */
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

namespace {

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
// An auto check box toggles itself on a click, so dialog code only needs to read its state.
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

// Positions are taken from the right and bottom edges, so cx and cy must be set before this call.
// At 150 by 100 the buttons start at x 30 and 90, y 80, leaving a margin of 6 at the right and
// below.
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
        // Rows start at y 16, 30, 44 and 58; the last edit ends at 70, inside the group box that
        // ends at 74. The labels sit 2 lower to centre their height of 8 on the edit's 12.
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
        // Points to rows of four ids, so one loop serves both tables. The RM ids do not run on
        // from one axis to the next and have to be looked up, not calculated.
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
            // For example, the RM box of Z in step 4 is boxes[2][3], id 1184, at x 128 + 30 + 60 =
            // 218, y 26 + 24 = 50.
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
        // Both rows of edits start disabled; CCalRmSequenceDlg::UpdateSpecialVelAccel enables them
        // when the special settings are in use and X is not in extended mode.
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

// The axis radios on top, the three runs beside the results, the learnt offset's
// Read, Save! and Clear! below, Close.
win32::DialogTemplate CalLearnDlgTemplate() {
    // Push-like check boxes look like buttons but stay down while checked, so they can show that
    // an action is going on.
    constexpr DWORD kPushLike = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | kVisible;
    constexpr DWORD kValue = SS_RIGHT | SS_SUNKEN | kVisible;
    win32::DialogTemplate dialog = ModalDialog(IDD_CAL_LEARN, "Cal Learn", 226, 136);
    static constexpr const char* kAxes[4] = {"1 [X]", "2 [Y]", "3 [Z]", "4 [A]"};
    // WS_GROUP on the first radio opens the group in which a click clears the other radios; the
    // one on the CAL button below closes it.
    for (int axis = 0; axis < 4; ++axis)
        dialog.items.push_back(Item("Button", kAxes[axis], kCalLearnAxisIds[axis], kRadio | (axis == 0 ? WS_GROUP : 0),
                                    8 + axis * 54, 6, 50, 10));
    dialog.items.push_back(Item("Button", "CAL", IDC_CL_CAL, kPushLike | WS_GROUP, 8, 24, 60, 16));
    // This id, 1339, is also the first velocity edit's in the sequence dialog. Control ids need to
    // be unique only within their own dialog.
    dialog.items.push_back(Item("Button", "Cal Learn", IDC_CL_CAL_LEARN, kPushLike, 8, 44, 60, 16));
    dialog.items.push_back(Item("Button", "RM", IDC_CL_RM, kPushLike, 8, 64, 60, 16));
    dialog.items.push_back(Item("Static", "Cal Pos [\xB5m]", -1, kLabel, 76, 28, 70, 8));
    dialog.items.push_back(Item("Static", "", IDC_CL_CAL_POS, kValue, 148, 26, 70, 12));
    dialog.items.push_back(Item("Static", "Cal Lrn Pos [\xB5m]", -1, kLabel, 76, 48, 70, 8));
    dialog.items.push_back(Item("Edit", "", IDC_CL_LEARN_POS, kEdit, 148, 46, 70, 12));
    dialog.items.push_back(Item("Static", "Travel Range", -1, kLabel, 76, 68, 70, 8));
    dialog.items.push_back(Item("Static", "", IDC_CL_RANGE, kValue, 148, 66, 70, 12));
    dialog.items.push_back(Item("Button", "Read", IDC_CL_READ, kPushLike, 8, 92, 60, 16));
    dialog.items.push_back(Item("Button", "Save!", IDC_CL_SAVE, kPushLike, 82, 92, 60, 16));
    dialog.items.push_back(Item("Button", "Clear!", IDC_CL_CLEAR, kPushLike, 156, 92, 60, 16));
    // Close carries IDOK and is the default button, so Enter closes the dialog as well.
    dialog.items.push_back(
        Item("Button", "Close", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | kVisible, 164, 116, 54, 14));
    return dialog;
}
