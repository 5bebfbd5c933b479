/*
 * Builds the dialog template of the Manual Move page in memory: a fixed list of buttons and groups
 * comes first, then loops and single calls append the rows per axis, the arrow pad, the Z and A
 * columns and the limit marks. Item order matters, since Windows creates the controls and moves
 * the focus with Tab in template order. The pictures are named by number and must agree with the
 * bitmap ids in ManualMovePageIds.h.
 */
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

#include <string>

// Layout: "Positioning" on top (axes with targets, moves, set/get, CAL/RM), the
// cursor joystick below (the arrow pad with its limit marks, Z and A columns, mode,
// key box and values).
win32::DialogTemplate ManualMovePageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // A check box drawn as a button: a click toggles it, and it stays pressed while checked.
    constexpr DWORD kPushLike = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    // Without SS_NOTIFY a static control lets mouse clicks through to the dialog, so the page's
    // own mouse handlers see a press on an arrow.
    constexpr DWORD kPicture = SS_BITMAP | kVisible;
    constexpr DWORD kMark = SS_BITMAP;  // hidden until a switch report

    win32::DialogTemplate page = BlankPageTemplate(IDD_MANUAL_MOVE_PAGE);
    // The assignment replaces the whole item list, so it has to come before the push_back calls
    // below. Cal Learn leaves out the visible style and starts hidden. Continuous opens the radio
    // group with WS_GROUP and Steps joins it by following without that style; with it, both could
    // be selected at once.
    page.items = {
        Item("Button", "Positioning", IDC_MM_POSITIONING_GROUP, kGroup, 4, 2, 318, 150),
        Item("Button", "Active / Position", IDC_MM_ACTIVE_GROUP, kGroup, 10, 12, 130, 84),
        Item("Button", "Move", IDC_MM_MOVE_GROUP, kGroup, 146, 12, 84, 84),
        Item("Button", "> Absolute", IDC_MM_ABSOLUTE, kPush, 153, 24, 70, 14),
        Item("Button", "> Relative", IDC_MM_RELATIVE, kPush, 153, 41, 70, 14),
        Item("Button", "> Center <", IDC_MM_CENTER, kPush, 153, 58, 70, 14),
        Item("Button", "< Home ...", IDC_MM_HOME, kPush, 153, 75, 70, 14),
        Item("Button", "Set / Get", IDC_MM_SET_GROUP, kGroup, 236, 12, 80, 84),
        Item("Button", "Set Pos", IDC_MM_SET_POS, kPush, 242, 24, 68, 14),
        Item("Button", "Set Zero", IDC_MM_SET_ZERO, kPush, 242, 41, 68, 14),
        Item("Button", "Pos -> Home", IDC_MM_SET_AS_HOME, kPushLike, 242, 58, 68, 14),
        Item("Button", "Edit Home", IDC_MM_EDIT_HOME, kPushLike, 242, 75, 68, 14),
        Item("Button", "CAL", IDC_MM_CAL, kPushLike, 10, 104, 50, 18),
        Item("Button", "RM", IDC_MM_RM, kPushLike, 64, 104, 50, 18),
        Item("Button", "Measure Pitch", IDC_MM_MEASURE_PITCH, kPushLike, 118, 104, 70, 18),
        Item("Button", "CAL / RM\nSequence", IDC_MM_CAL_RM_SEQUENCE, kPushLike | BS_MULTILINE, 192, 102, 64, 22),
        Item("Button", "Cal Learn", IDC_MM_CAL_LEARN, BS_PUSHBUTTON | WS_TABSTOP, 260, 104, 56, 18),

        Item("Button", "Cursor-Joystick Function", IDC_MM_JOYSTICK_GROUP, kGroup, 4, 156, 318, 146),
        Item("Button", "Continuous", IDC_MM_CONTINUOUS, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVisible, 160, 172,
             70, 10),
        Item("Button", "Steps", IDC_MM_STEPS, BS_AUTORADIOBUTTON | kVisible, 160, 186, 70, 10),
        Item("Button", "K\ne\ny", IDC_MM_KEYS, kPushLike | BS_MULTILINE, 298, 168, 16, 40),
    };

    const char* const letters[4] = {"X", "Y", "Z", "A"};
    // Rows are 17 units apart: the targets start at 24, 41, 58 and 75, level with the Move and Set
    // buttons, the joystick edits at 204 to 255. Offsets of 1 and 2 centre the 10 high boxes and 8
    // high labels on the 12 high edits.
    for (int axis = 0; axis < 4; ++axis) {
        const int row = 24 + 17 * axis;
        page.items.push_back(Item("Button", letters[axis], kAxisCheckIds[axis], kCheck, 16, row + 1, 24, 10));
        page.items.push_back(Item("Edit", "", kTargetIds[axis], kEdit, 42, row, 58, 12));
        page.items.push_back(Item("Static", "", kUnitLabelIds[axis], kVisible, 104, row + 2, 32, 8));

        const int joyRow = 204 + 17 * axis;
        page.items.push_back(Item("Static", letters[axis], IDC_STATIC, kVisible, 160, joyRow + 2, 10, 8));
        page.items.push_back(Item("Edit", "", kJoystickEditIds[axis], kEdit, 172, joyRow, 54, 12));
        page.items.push_back(Item("Static", "", kJoystickUnitIds[axis], kVisible, 230, joyRow + 2, 40, 8));
    }

    // The pad: a 3 x 3 grid of 20 x 20 pictures from (18, 178), 22 apart.
    struct Cell {
        int id;
        const char* image;
        int column;
        int row;
    };
    const Cell pad[] = {
        {IDC_MM_ARROW_UP_LEFT, "#141", 0, 0},  {IDC_MM_ARROW_UP, "#142", 1, 0},
        {IDC_MM_ARROW_UP_RIGHT, "#140", 2, 0}, {IDC_MM_ARROW_LEFT, "#144", 0, 1},
        {IDC_MM_ARROW_RIGHT, "#143", 2, 1},    {IDC_MM_ARROW_DOWN_LEFT, "#146", 0, 2},
        {IDC_MM_ARROW_DOWN, "#139", 1, 2},     {IDC_MM_ARROW_DOWN_RIGHT, "#145", 2, 2},
    };
    // The right arrow, column 2 and row 1, lands at x 18 + 44 = 62, y 178 + 22 = 200.
    for (const Cell& cell : pad)
        page.items.push_back(
            Item("Static", cell.image, cell.id, kPicture, 18 + 22 * cell.column, 178 + 22 * cell.row, 20, 20));
    page.items.push_back(Item("Static", "X/Y", IDC_STATIC, SS_CENTER | kVisible, 40, 206, 20, 8));
    // Shares the middle cell with the X/Y text, so it starts hidden.
    page.items.push_back(Item("Static", "#163", IDC_MM_ARROW_CENTRE, SS_BITMAP, 40, 200, 20, 20));

    // The Z and A columns: arrow up, letter, arrow down.
    struct Column {
        int x;
        int up;
        int down;
        const char* letter;
        int topMark;
        int bottomMark;
    };
    const Column columns[] = {
        {92, IDC_MM_ARROW_Z_UP, IDC_MM_ARROW_Z_DOWN, "Z", IDC_MM_MARK_Z_TOP, IDC_MM_MARK_Z_BOTTOM},
        {120, IDC_MM_ARROW_A_UP, IDC_MM_ARROW_A_DOWN, "A", IDC_MM_MARK_A_TOP, IDC_MM_MARK_A_BOTTOM},
    };
    // The arrows take the tops of the pad's first and last rows, 178 and 222, so both blocks line
    // up.
    for (const Column& column : columns) {
        page.items.push_back(Item("Static", "#164", column.topMark, kMark, column.x, 173, 20, 3));
        page.items.push_back(Item("Static", "#142", column.up, kPicture, column.x, 178, 20, 20));
        page.items.push_back(Item("Static", column.letter, IDC_STATIC, SS_CENTER | kVisible, column.x, 206, 20, 8));
        page.items.push_back(Item("Static", "#139", column.down, kPicture, column.x, 222, 20, 20));
        page.items.push_back(Item("Static", "#164", column.bottomMark, kMark, column.x, 244, 20, 3));
    }

    // The X/Y marks along the grid's four sides.
    page.items.push_back(Item("Static", "#162", IDC_MM_MARK_Y_TOP, kMark, 18, 173, 64, 3));
    // The grid is 3 x 20 + 2 x 2 = 64 units long on each side, which gives the marks their length.
    // It ends at y 242 and x 82, so marks at 244 and 84 keep a gap of 2.
    page.items.push_back(Item("Static", "#162", IDC_MM_MARK_Y_BOTTOM, kMark, 18, 244, 64, 3));
    page.items.push_back(Item("Static", "#158", IDC_MM_MARK_X_LEFT, kMark, 13, 178, 3, 64));
    page.items.push_back(Item("Static", "#158", IDC_MM_MARK_X_RIGHT, kMark, 84, 178, 3, 64));
    return page;
}
