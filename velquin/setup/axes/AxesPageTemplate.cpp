/*
 * Builds the Axes page's dialog description in code instead of a resource script. A few shared
 * styles and column positions, plus a helper that turns a row number into a height, place the
 * controls on a two-column grid, with the action buttons below it. The ids tie each item to the
 * code in CAxesPage that fills, enables and reads it. Many of the English texts are only starting
 * values that the page replaces once it knows the language and the record.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/axes/AxesPageIds.h"
#include "win32/Windows.h"

// Layout: the title with the two status texts on top; the axis, unit and mechanics
// on the left with the X page's controller-wide values below them; velocities,
// accelerations and the motor on the right; the actions at the bottom.
win32::DialogTemplate AxesPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    // A drop-down list allows no free text, so a selection is one of the filled entries and its
    // position can serve as the stored code.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    // Automatic scrolling lets a number be longer than the narrow field is wide. These fields
    // accept any character, as decimal values need a point.
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    // ES_NUMBER lets the user type digits only, with no sign or decimal point. It is used for the
    // fields that CAxesPage stores as integers; a field holding decimals must use kEdit.
    constexpr DWORD kDigits = kEdit | ES_NUMBER;
    // The automatic style toggles the tick by itself, so the page needs no click handler and just
    // reads the state when storing.
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // Looks like a button but keeps a checked state, so it stays pressed after a click until it is
    // clicked again or cleared by code. The three controller actions use it.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    // An ordinary button for the actions that keep no state: copy, defaults and the jump to the
    // limit switches.
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // Right alignment puts the caption next to its field: a left label starts at 4, is 80 wide and
    // ends at 84, two units before the field at 86.
    constexpr DWORD kLabel = SS_RIGHT | kVisible;
    constexpr DWORD kText = kVisible;

    // Left column: label, field, unit; right column likewise.
    constexpr int kLeftLabel = 4, kLeftField = 86, kLeftUnit = 150;
    // The columns leave small gaps: the left unit ends at 150 + 24 = 174, before the right label
    // at 176; that ends at 250, the field runs from 252 to 294 and the unit from 296 to 324.
    // Widening an item means checking its neighbour.
    constexpr int kRightLabel = 176, kRightField = 252, kRightUnit = 296;
    // Rows are 16 apart and start at 30, so row 0 is at 30 and row 11 at 206. A field 12 high in
    // row 11 ends at 218, clear of the buttons at 240. Texts 8 high are set 2 lower and check
    // boxes 10 high 1 lower, which centres them on the field.
    auto row = [](int n) { return 30 + n * 16; };

    // The blank template supplies the common page frame; only the items are set here.
    win32::DialogTemplate page = BlankPageTemplate(IDD_AXES_PAGE);
    // The order of the items is also the tab order, so a new control goes where the keyboard
    // should reach it. For a combo box the height includes the opened list, which is why it
    // exceeds the row. Unit texts that the program does not change share IDC_STATIC; anything the
    // page sets or disables needs its own id.
    page.items = {
        Item("Static", "Axis Setup X", IDC_AXIS_TITLE, kText, 8, 6, 160, 10),
        Item("Static", "Autostatus: 1", IDC_AXIS_AUTOSTATUS, kText | WS_DISABLED, 210, 4, 110, 8),
        Item("Static", "", IDC_AXIS_MAX_CURRENT, kText | WS_DISABLED, 210, 14, 110, 8),

        Item("Static", "Axis:", IDC_AXIS_ACTIVE_LABEL, kLabel, kLeftLabel, row(0) + 2, 80, 8),
        Item("ComboBox", "", IDC_AXIS_ACTIVE, kList, kLeftField, row(0), 62, 60),
        Item("Static", "[1]", IDC_AXIS_ACTIVE_CODE, kText, kLeftUnit, row(0) + 2, 24, 8),
        Item("Static", "Measuring Unit:", IDC_AXIS_UNIT_LABEL, kLabel, kLeftLabel, row(1) + 2, 80, 8),
        Item("ComboBox", "", IDC_AXIS_UNIT, kList, kLeftField, row(1), 62, 120),
        Item("Static", "[2]", IDC_AXIS_UNIT_CODE, kText, kLeftUnit, row(1) + 2, 24, 8),
        Item("Static", "Axis Direction:", IDC_AXIS_DIRECTION_LABEL, kLabel, kLeftLabel, row(2) + 2, 80, 8),
        Item("Button", "Reversed", IDC_AXIS_DIRECTION, kCheckBox, kLeftField, row(2) + 1, 80, 10),
        Item("Static", "Spindle Pitch:", IDC_AXIS_PITCH_LABEL, kLabel, kLeftLabel, row(3) + 2, 80, 8),
        Item("Edit", "", IDC_AXIS_PITCH, kEdit, kLeftField, row(3), 62, 12),
        Item("Static", "mm", IDC_AXIS_PITCH_UNIT, kText, kLeftUnit, row(3) + 2, 24, 8),
        Item("Static", "Gear Factor:", IDC_AXIS_GEAR_LABEL, kLabel, kLeftLabel, row(4) + 2, 80, 8),
        Item("Edit", "", IDC_AXIS_GEAR, kEdit, kLeftField, row(4), 62, 12),
        Item("Static", "1/n", IDC_STATIC, kText, kLeftUnit, row(4) + 2, 24, 8),
        Item("Static", "Modulo Mode:", IDC_AXIS_MODULO_LABEL, kLabel, kLeftLabel, row(5) + 2, 80, 8),
        Item("ComboBox", "", IDC_AXIS_MODULO, kList, kLeftField, row(5), 86, 80),
        Item("Static", "Extended Mode:", IDC_AXIS_EXT_MODE_LABEL, kLabel, kLeftLabel, row(6) + 2, 80, 8),
        Item("Button", "Enabled", IDC_AXIS_EXT_MODE, kCheckBox, kLeftField, row(6) + 1, 80, 10),
        Item("Static", " X...A Move Delay:", IDC_AXIS_MOVE_DELAY_LABEL, kLabel, kLeftLabel, row(7) + 2, 80, 8),
        Item("Edit", "", IDC_AXIS_MOVE_DELAY, kDigits, kLeftField, row(7), 62, 12),
        Item("Static", "ms", IDC_STATIC, kText, kLeftUnit, row(7) + 2, 24, 8),
        Item("Static", " X...A Move Pause:", IDC_AXIS_MOVE_PAUSE_LABEL, kLabel, kLeftLabel, row(8) + 2, 80, 8),
        Item("Edit", "", IDC_AXIS_MOVE_PAUSE, kDigits, kLeftField, row(8), 62, 12),
        Item("Static", "ms", IDC_STATIC, kText, kLeftUnit, row(8) + 2, 24, 8),
        Item("Static", "Dim0 Resolution:", IDC_AXIS_USTEPS_LABEL, kLabel, kLeftLabel, row(9) + 2, 80, 8),
        Item("Edit", "", IDC_AXIS_USTEPS, kDigits, kLeftField, row(9), 62, 12),
        Item("Static", "/rev", IDC_AXIS_USTEPS_UNIT, kText, kLeftUnit, row(9) + 2, 24, 8),

        Item("Static", "Velocity:", IDC_AXIS_VEL_LABEL, kLabel, kRightLabel, row(0) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_VEL, kEdit, kRightField, row(0), 42, 12),
        Item("Static", "mm/s", IDC_AXIS_VEL_UNIT, kText, kRightUnit, row(0) + 2, 28, 8),
        Item("Static", "Secure Velocity:", IDC_AXIS_SEC_VEL_LABEL, kLabel, kRightLabel, row(1) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_SEC_VEL, kEdit, kRightField, row(1), 42, 12),
        Item("Static", "mm/s", IDC_AXIS_SEC_VEL_UNIT, kText, kRightUnit, row(1) + 2, 28, 8),
        Item("Static", "Acceleration:", IDC_AXIS_ACCEL_LABEL, kLabel, kRightLabel, row(2) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_ACCEL, kEdit, kRightField, row(2), 42, 12),
        Item("Static", "m/s\xB2", IDC_AXIS_ACCEL_UNIT, kText, kRightUnit, row(2) + 2, 28, 8),
        Item("Static", "Emergency Stop:", IDC_AXIS_STOP_ACCEL_LABEL, kLabel, kRightLabel, row(3) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_STOP_ACCEL, kEdit, kRightField, row(3), 42, 12),
        Item("Static", "m/s\xB2", IDC_AXIS_STOP_ACCEL_UNIT, kText, kRightUnit, row(3) + 2, 28, 8),
        Item("Static", "Accel Function:", IDC_AXIS_ACCEL_FUNC_LABEL, kLabel, kRightLabel, row(4) + 2, 74, 8),
        Item("Button", "", IDC_AXIS_ACCEL_FUNC, kCheckBox, kRightField, row(4) + 1, 10, 10),
        Item("Static", "S-Curve", IDC_AXIS_S_CURVE_TEXT, kText, kRightField + 12, row(4) + 2, 40, 8),
        Item("Static", "Backlash:", IDC_AXIS_BACKLASH_LABEL, kLabel, kRightLabel, row(5) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_BACKLASH, kEdit, kRightField, row(5), 42, 12),
        Item("Static", "\xB5m", IDC_AXIS_BACKLASH_UNIT, kText, kRightUnit, row(5) + 2, 28, 8),
        Item("Static", "Motor Current:", IDC_AXIS_MOTOR_CURRENT_LABEL, kLabel, kRightLabel, row(6) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_MOTOR_CURRENT, kEdit, kRightField, row(6), 42, 12),
        Item("Static", "A", IDC_STATIC, kText, kRightUnit, row(6) + 2, 28, 8),
        Item("Static", "Reduction to:", IDC_AXIS_REDUCTION_LABEL, kLabel, kRightLabel, row(7) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_REDUCTION, kDigits, kRightField, row(7), 42, 12),
        Item("Static", "%", IDC_STATIC, kText, kRightUnit, row(7) + 2, 28, 8),
        Item("Static", "Reduction Delay:", IDC_AXIS_REDUCTION_DELAY_LABEL, kLabel, kRightLabel, row(8) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_REDUCTION_DELAY, kDigits, kRightField, row(8), 42, 12),
        Item("Static", "ms", IDC_STATIC, kText, kRightUnit, row(8) + 2, 28, 8),
        Item("Static", "Eco Move Level:", IDC_AXIS_ECO_MOVE_LABEL, kLabel, kRightLabel, row(9) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_ECO_MOVE, kDigits, kRightField, row(9), 42, 12),
        Item("Static", "%", IDC_STATIC, kText, kRightUnit, row(9) + 2, 28, 8),
        Item("Static", "Motor Steps:", IDC_AXIS_MOTOR_STEPS_LABEL, kLabel, kRightLabel, row(10) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_MOTOR_STEPS, kDigits, kRightField, row(10), 42, 12),
        Item("Static", "/rev", IDC_AXIS_MOTOR_STEPS_UNIT, kText, kRightUnit, row(10) + 2, 28, 8),
        Item("Static", "Motor Table:", IDC_AXIS_MOTOR_TABLE_LABEL, kLabel, kRightLabel, row(11) + 2, 74, 8),
        Item("Edit", "", IDC_AXIS_MOTOR_TABLE, kDigits, kRightField, row(11), 42, 12),

        Item("Button", "Read Axis", IDC_AXIS_READ, kPushBox, 8, 240, 96, 16),
        Item("Button", "Write to Controller", IDC_AXIS_WRITE, kPushBox, 114, 240, 96, 16),
        Item("Button", "Store in Controller", IDC_AXIS_STORE, kPushBox, 220, 240, 96, 16),
        Item("Button", "Copy Axis", IDC_AXIS_COPY, kButton, 8, 264, 96, 16),
        Item("Button", "Defaults", IDC_AXIS_DEFAULTS, kButton, 114, 264, 96, 16),
        Item("Button", "Limit Switches >", IDC_AXIS_TO_LIMITS, kButton, 220, 264, 96, 16),
    };
    // Each call builds a new description, so a caller may change its own without affecting the
    // next.
    return page;
}
