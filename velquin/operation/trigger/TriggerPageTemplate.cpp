/*
 * Builds the page's dialog template in memory: a handful of shared style sets, then one row per
 * control with its class, text, id, style, position and size. The order of the rows is part of the
 * behaviour, because Windows takes the tab order and the extent of each radio group from it. Rows
 * marked disabled or left without the visible style wait for the page's code to enable or show
 * them. Most captions are starting texts that ApplyLanguage replaces, while the pin names, the
 * Delay+Width label and the counter's buttons keep theirs.
 */
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Left: the mode (number, start event, polarity, directions), the signal output
// with its precise values, the counter. Right: the mode's pictures, the parameters,
// the enable and force buttons. The three transfer buttons along the bottom.
win32::DialogTemplate TriggerPageTemplate() {
    // Kept apart from the other styles because two rows leave it out: the no-function radio stays
    // hidden, and the unknown-mode text is hidden until ShowModeInfo shows it in place of the
    // pictures.
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;
    // Automatic scrolling lets a number be longer than its field, which matters for the precise
    // values at just 22 units wide. ES_NUMBER is absent because it would refuse the decimal
    // separator in the distance and frequency fields. The fields are single-line, so setting their
    // text from code also raises EN_CHANGE, on which the page's mode handling relies.
    constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kLabel = SS_LEFT | kVisible;
    // An automatic radio unchecks the others of its group, and a group runs from one WS_GROUP row
    // to the next. That style on the first start event, the high polarity radio and the standard
    // output mode keeps the three choices independent. On the positive direction box, the TRIGGER
    // OUT box and the counter field it closes the group before. A row moved across such a border
    // would join another choice.
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | kVisible;
    // The box toggles itself before its click is reported, so the page's handlers read the new
    // state.
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // Starts without an image; ShowModeInfo supplies the bitmap for the current mode.
    constexpr DWORD kPicture = SS_BITMAP | kVisible;
    // The micro sign as a single byte of the Windows Western code page. The hex escape ends before
    // the s, which is not a hex digit; a letter from a to f there would be taken into the number.
    constexpr const char* kMicroseconds = "\xB5s";

    win32::DialogTemplate page = BlankPageTemplate(IDD_TRIGGER_PAGE);
    // Position and size are the last four numbers of a row. The left column spans 4 to 162 (4 +
    // 158) and the right one 166 to 322 (166 + 156). Both end at 280 (242 + 38 and 202 + 78),
    // which leaves room for the transfer buttons at 286, so a taller group means moving everything
    // below it. Unit texts with the id -1 are never addressed by the page; a unit that has to be
    // disabled or changed needs an id of its own.
    page.items = {
        Item("Button", "Trigger Function", IDC_TRG_FUNCTION_GROUP, kGroup, 4, 2, 158, 134),
        Item("Static", "Mode:", IDC_TRG_MODE_LABEL, kLabel, 10, 15, 32, 8),
        Item("Edit", "", IDC_TRG_MODE, kEdit, 44, 13, 40, 12),
        Item("Button", "Trigger begins from Start Position", kStartEventIds[0], kRadio | WS_GROUP, 10, 30, 148, 10),
        Item("Button", "Trigger begins at 1/2 trigger distance", kStartEventIds[1], kRadio, 10, 42, 148, 10),
        Item("Button", "Generate Periodic Signal", kStartEventIds[2], kRadio, 10, 54, 148, 10),
        Item("Button", "Manually Forced Trigger Commands", kStartEventIds[3], kRadio, 10, 66, 148, 10),
        Item("Button", "Trigger at Position Reached", kStartEventIds[4], kRadio, 10, 78, 148, 10),
        Item("Button", "", IDC_TRG_NO_FUNCTION, BS_AUTORADIOBUTTON | WS_DISABLED, 10, 90, 10, 10),
        Item("Static", "Polarity:", IDC_TRG_POLARITY_LABEL, kLabel, 10, 97, 42, 8),
        Item("Button", "", IDC_TRG_HIGH, BS_AUTORADIOBUTTON | BS_ICON | WS_TABSTOP | WS_GROUP | kVisible, 54, 92, 22,
             18),
        Item("Button", "", IDC_TRG_LOW, BS_AUTORADIOBUTTON | BS_ICON | WS_TABSTOP | kVisible, 80, 92, 22, 18),
        Item("Static", "Directions:", IDC_TRG_DIRECTIONS_LABEL, kLabel, 10, 117, 42, 8),
        Item("Button", "", IDC_TRG_POSITIVE, kCheck | BS_ICON | WS_GROUP, 54, 112, 22, 18),
        Item("Button", "", IDC_TRG_NEGATIVE, kCheck | BS_ICON, 80, 112, 22, 18),

        Item("Button", "Trigger Signal Output", IDC_TRG_OUTPUT_GROUP, kGroup, 4, 138, 158, 100),
        Item("Button", "TRIGGER OUT", IDC_TRG_OUT_PIN, kCheck | WS_GROUP, 10, 150, 66, 10),
        Item("Button", "TAKT OUT / LED100", IDC_TRG_TAKT_PIN, kCheck, 78, 150, 80, 10),
        Item("Button", "Second Trigger 1:1", IDC_TRG_STANDARD, kRadio | WS_GROUP, 10, 164, 148, 10),
        Item("Static", "Delay+Width:", IDC_TRG_DELAY_WIDTH_LABEL, kLabel | WS_DISABLED, 20, 178, 44, 8),
        Item("Edit", "", IDC_TRG_DELAY_WIDTH1, kEdit | WS_DISABLED, 66, 176, 30, 12),
        Item("Static", kMicroseconds, IDC_TRG_DELAY_WIDTH1_UNIT, kLabel | WS_DISABLED, 98, 178, 10, 8),
        Item("Edit", "", IDC_TRG_DELAY_WIDTH2, kEdit | WS_DISABLED, 112, 176, 30, 12),
        Item("Static", kMicroseconds, IDC_TRG_DELAY_WIDTH2_UNIT, kLabel | WS_DISABLED, 144, 178, 12, 8),
        Item("Button", "Precise Width", IDC_TRG_PRECISE_WIDTH, kRadio, 10, 192, 70, 10),
        Item("Static", "Prec. Width:", IDC_TRG_B_WIDTH_LABEL, kLabel, 82, 193, 42, 8),
        Item("Edit", "", IDC_TRG_B_WIDTH, kEdit | WS_DISABLED, 126, 191, 22, 12),
        Item("Static", kMicroseconds, IDC_TRG_B_WIDTH_UNIT, kLabel | WS_DISABLED, 150, 193, 10, 8),
        Item("Button", "Precise Delay", IDC_TRG_PRECISE_DELAY, kRadio, 10, 207, 70, 10),
        Item("Static", "Prec. Delay:", IDC_TRG_B_DELAY_LABEL, kLabel, 82, 208, 42, 8),
        Item("Edit", "", IDC_TRG_B_DELAY, kEdit | WS_DISABLED, 126, 206, 22, 12),
        Item("Static", kMicroseconds, IDC_TRG_B_DELAY_UNIT, kLabel | WS_DISABLED, 150, 208, 10, 8),
        Item("Button", "Precise Frequency", IDC_TRG_PRECISE_FREQ, kRadio, 10, 222, 70, 10),
        Item("Static", "Prec. Frequ.:", IDC_TRG_B_FREQ_LABEL, kLabel, 82, 223, 42, 8),
        Item("Edit", "", IDC_TRG_B_FREQ, kEdit | WS_DISABLED, 126, 221, 22, 12),
        Item("Static", "Hz", IDC_TRG_B_FREQ_UNIT, kLabel | WS_DISABLED, 150, 223, 10, 8),

        Item("Button", "Trigger Event Counter", IDC_TRG_COUNTER_GROUP, kGroup, 4, 242, 158, 38),
        Item("Edit", "", IDC_TRG_COUNTER, kEdit | WS_GROUP, 10, 258, 60, 12),
        Item("Button", "Read", IDC_TRG_READ_COUNT, kPush, 74, 257, 40, 14),
        Item("Button", "Set", IDC_TRG_SET_COUNT, kPush, 118, 257, 40, 14),

        Item("Button", "Mode Info", IDC_TRG_INFO_GROUP, kGroup, 166, 2, 156, 92),
        Item("Static", "", IDC_TRG_MODE_PICTURE, kPicture, 172, 14, 100, 74),
        Item("Static", "", IDC_TRG_POLARITY_PICTURE, kPicture, 280, 14, 36, 74),
        Item("Static", "Trigger Mode unknown!\nAdditional settings may be neccessary.", IDC_TRG_UNKNOWN, SS_CENTER, 172,
             36, 144, 24),

        Item("Button", "Trigger Parameter", IDC_TRG_PARAMETER_GROUP, kGroup, 166, 96, 156, 104),
        Item("Static", "Reference Axis:", IDC_TRG_AXIS_LABEL, kLabel, 172, 110, 62, 8),
        Item("ComboBox", "", IDC_TRG_AXIS, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible, 236, 108, 80, 60),
        Item("Static", "Distance:", IDC_TRG_DISTANCE_LABEL, kLabel, 172, 126, 62, 8),
        Item("Edit", "", IDC_TRG_DISTANCE, kEdit, 236, 124, 52, 12),
        Item("Static", "", IDC_TRG_DISTANCE_UNIT, kLabel, 290, 126, 28, 8),
        Item("Static", "Pulse Width:", IDC_TRG_SIGNAL_LABEL, kLabel, 172, 142, 62, 8),
        Item("Edit", "", IDC_TRG_SIGNAL, kEdit, 236, 140, 52, 12),
        Item("Static", kMicroseconds, -1, kLabel, 290, 142, 28, 8),
        Item("Static", "Frequency:", IDC_TRG_FREQ_LABEL, kLabel, 172, 158, 62, 8),
        Item("Edit", "", IDC_TRG_FREQ, kEdit, 236, 156, 52, 12),
        Item("Static", "Hz", -1, kLabel, 290, 158, 28, 8),
        Item("Static", "Compensation:", IDC_TRG_COMP_LABEL, kLabel, 172, 174, 62, 8),
        Item("Edit", "", IDC_TRG_COMP, kEdit, 236, 172, 52, 12),
        Item("Static", kMicroseconds, IDC_TRG_COMP_UNIT, kLabel, 290, 174, 28, 8),
        Item("Static", "Use Encoder:", IDC_TRG_ENCODER_LABEL, kLabel, 172, 188, 62, 8),
        Item("Button", "", IDC_TRG_ENCODER, kCheck, 236, 187, 12, 10),

        Item("Button", "Trigger Enable", IDC_TRG_ENABLE_GROUP, kGroup, 166, 202, 156, 78),
        Item("Button", "TRIGGER ON", IDC_TRG_ON, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible, 172, 216, 144,
             22),
        Item("Button", "Manually\nForce Trigger", IDC_TRG_FORCE, kPush | BS_MULTILINE | WS_DISABLED, 172, 244, 144, 28),

        Item("Button", "Read", IDC_TRG_READ, kPush, 4, 286, 102, 16),
        Item("Button", "Write", IDC_TRG_WRITE, kPush, 112, 286, 102, 16),
        Item("Button", "Store", IDC_TRG_STORE, kPush, 220, 286, 102, 16),
    };
    return page;
}
