#pragma once
// Control ids of the Manual Move page (template 150).

#include "velquin/page/ControlRange.h"
#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_MANUAL_MOVE_PAGE = 150;
win32::DialogTemplate ManualMovePageTemplate();

// --- Positioning ---------------------------------------------------------------------
inline constexpr int IDC_MM_POSITIONING_GROUP = 1033;              // "Positioning"
inline constexpr int IDC_MM_ACTIVE_GROUP = 1082;                   // "Active / Position"
inline constexpr int IDC_MM_MOVE_GROUP = 1047;                     // "Move"
inline constexpr int IDC_MM_SET_GROUP = 1048;                      // "Set / Get"
inline constexpr int kAxisCheckIds[4] = {1056, 1057, 1058, 1059};  // "X", "Y", "Z", "A"
inline constexpr int kTargetIds[4] = {1035, 1036, 1037, 1038};     // target edits
inline constexpr int kUnitLabelIds[4] = {1039, 1040, 1041, 1042};  // unit names
inline constexpr ControlRange kAxisCheckRange = RangeOf(kAxisCheckIds);
static_assert(IsContiguous(kAxisCheckIds), "one handler takes the axis boxes by id - first");
inline constexpr int IDC_MM_ABSOLUTE = 1043;         // "> Absolute"
inline constexpr int IDC_MM_RELATIVE = 1044;         // "> Relative"
inline constexpr int IDC_MM_CENTER = 1045;           // "> Center <"
inline constexpr int IDC_MM_HOME = 1046;             // "< Home ..."
inline constexpr int IDC_MM_SET_POS = 1050;          // "Set Pos"
inline constexpr int IDC_MM_SET_ZERO = 1051;         // "Set Zero"
inline constexpr int IDC_MM_EDIT_HOME = 1143;        // "Edit Home", push-like
inline constexpr int IDC_MM_SET_AS_HOME = 1144;      // "Pos -> Home", push-like
inline constexpr int IDC_MM_CAL = 1338;              // "CAL", push-like
inline constexpr int IDC_MM_RM = 1339;               // "RM", push-like
inline constexpr int IDC_MM_MEASURE_PITCH = 1340;    // "Measure Pitch", push-like
inline constexpr int IDC_MM_CAL_RM_SEQUENCE = 1142;  // "CAL / RM\nSequence", push-like
inline constexpr int IDC_MM_CAL_LEARN = 1655;        // "Cal Learn", always hidden

// --- Cursor joystick -------------------------------------------------------------------
inline constexpr int IDC_MM_JOYSTICK_GROUP = 1028;  // "Cursor-Joystick Function"
inline constexpr int IDC_MM_ARROW_UP = 1005;
inline constexpr int IDC_MM_ARROW_UP_RIGHT = 1006;
inline constexpr int IDC_MM_ARROW_RIGHT = 1007;
inline constexpr int IDC_MM_ARROW_DOWN_RIGHT = 1008;
inline constexpr int IDC_MM_ARROW_DOWN = 1009;
inline constexpr int IDC_MM_ARROW_DOWN_LEFT = 1010;
inline constexpr int IDC_MM_ARROW_LEFT = 1011;
inline constexpr int IDC_MM_ARROW_UP_LEFT = 1012;
inline constexpr int IDC_MM_ARROW_CENTRE = 1013;  // hidden
inline constexpr int IDC_MM_ARROW_Z_UP = 1014;
inline constexpr int IDC_MM_ARROW_Z_DOWN = 1015;
inline constexpr int IDC_MM_ARROW_A_UP = 1016;
inline constexpr int IDC_MM_ARROW_A_DOWN = 1017;
inline constexpr int IDC_MM_CONTINUOUS = 1022;  // radio "Continuous"
inline constexpr int IDC_MM_STEPS = 1027;       // radio "Steps"
inline constexpr int IDC_MM_KEYS = 1096;        // "K\ne\ny" box
inline constexpr int kJoystickEditIds[4] = {1029, 1030, 1031, 1032};
inline constexpr int kJoystickUnitIds[4] = {1074, 1075, 1076, 1077};
inline constexpr ControlRange kJoystickEditRange = RangeOf(kJoystickEditIds);
static_assert(IsContiguous(kJoystickEditIds), "one handler takes the joystick edits by id - first");

// Limit-switch marks around the pad, hidden until a switch report shows them.
inline constexpr int IDC_MM_MARK_Y_TOP = 1316;
inline constexpr int IDC_MM_MARK_Y_BOTTOM = 1320;
inline constexpr int IDC_MM_MARK_Z_TOP = 1321;
inline constexpr int IDC_MM_MARK_Z_BOTTOM = 1322;
inline constexpr int IDC_MM_MARK_A_TOP = 1323;
inline constexpr int IDC_MM_MARK_A_BOTTOM = 1324;
inline constexpr int IDC_MM_MARK_X_LEFT = 1325;
inline constexpr int IDC_MM_MARK_X_RIGHT = 1326;

// --- Images -----------------------------------------------------------------------------
// Each arrow's normal, disabled and pressed picture; Z and A reuse the up and down
// pictures, with the blank one as disabled image.
inline constexpr int IDB_MM_UP = 142, IDB_MM_UP_OFF = 327, IDB_MM_UP_PRESSED = 190;
inline constexpr int IDB_MM_UP_RIGHT = 140, IDB_MM_UP_RIGHT_OFF = 329, IDB_MM_UP_RIGHT_PRESSED = 187;
inline constexpr int IDB_MM_RIGHT = 143, IDB_MM_RIGHT_OFF = 326, IDB_MM_RIGHT_PRESSED = 191;
inline constexpr int IDB_MM_DOWN_RIGHT = 145, IDB_MM_DOWN_RIGHT_OFF = 324, IDB_MM_DOWN_RIGHT_PRESSED = 193;
inline constexpr int IDB_MM_DOWN = 139, IDB_MM_DOWN_OFF = 322, IDB_MM_DOWN_PRESSED = 186;
inline constexpr int IDB_MM_DOWN_LEFT = 146, IDB_MM_DOWN_LEFT_OFF = 323, IDB_MM_DOWN_LEFT_PRESSED = 194;
inline constexpr int IDB_MM_LEFT = 144, IDB_MM_LEFT_OFF = 325, IDB_MM_LEFT_PRESSED = 192;
inline constexpr int IDB_MM_UP_LEFT = 141, IDB_MM_UP_LEFT_OFF = 328, IDB_MM_UP_LEFT_PRESSED = 189;
inline constexpr int IDB_MM_BLANK = 163;        // a disabled Z/A arrow; the held centre
inline constexpr int IDB_MM_MARK_SIDE = 158;    // left and right of the pad
inline constexpr int IDB_MM_MARK_LEVEL = 162;   // above and below the pad
inline constexpr int IDB_MM_MARK_COLUMN = 164;  // above and below the Z and A columns

struct ArrowImageIds {
    int control;
    int normal;
    int disabled;
    int pressed;
};
inline constexpr ArrowImageIds kArrowImages[] = {
    {IDC_MM_ARROW_UP, IDB_MM_UP, IDB_MM_UP_OFF, IDB_MM_UP_PRESSED},
    {IDC_MM_ARROW_UP_RIGHT, IDB_MM_UP_RIGHT, IDB_MM_UP_RIGHT_OFF, IDB_MM_UP_RIGHT_PRESSED},
    {IDC_MM_ARROW_RIGHT, IDB_MM_RIGHT, IDB_MM_RIGHT_OFF, IDB_MM_RIGHT_PRESSED},
    {IDC_MM_ARROW_DOWN_RIGHT, IDB_MM_DOWN_RIGHT, IDB_MM_DOWN_RIGHT_OFF, IDB_MM_DOWN_RIGHT_PRESSED},
    {IDC_MM_ARROW_DOWN, IDB_MM_DOWN, IDB_MM_DOWN_OFF, IDB_MM_DOWN_PRESSED},
    {IDC_MM_ARROW_DOWN_LEFT, IDB_MM_DOWN_LEFT, IDB_MM_DOWN_LEFT_OFF, IDB_MM_DOWN_LEFT_PRESSED},
    {IDC_MM_ARROW_LEFT, IDB_MM_LEFT, IDB_MM_LEFT_OFF, IDB_MM_LEFT_PRESSED},
    {IDC_MM_ARROW_UP_LEFT, IDB_MM_UP_LEFT, IDB_MM_UP_LEFT_OFF, IDB_MM_UP_LEFT_PRESSED},
    {IDC_MM_ARROW_CENTRE, IDB_MM_BLANK, IDB_MM_BLANK, IDB_MM_BLANK},
    {IDC_MM_ARROW_Z_UP, IDB_MM_UP, IDB_MM_BLANK, IDB_MM_UP_PRESSED},
    {IDC_MM_ARROW_Z_DOWN, IDB_MM_DOWN, IDB_MM_BLANK, IDB_MM_DOWN_PRESSED},
    {IDC_MM_ARROW_A_UP, IDB_MM_UP, IDB_MM_BLANK, IDB_MM_UP_PRESSED},
    {IDC_MM_ARROW_A_DOWN, IDB_MM_DOWN, IDB_MM_BLANK, IDB_MM_DOWN_PRESSED},
};
