/*
 * Builds the I/O Options dialog in memory: frame and size first, then the items. Their order gives
 * the tab order, and WS_GROUP splits the radio buttons into three independent sets: input,
 * polarity and output. An item moved across such a border would join the wrong set and clear
 * another choice when clicked.
 */
#include "velquin/operation/shared/IoOptionsDlgIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Input choice with its polarity, edge and lists on the left; the trigger output on
// the right; the note and the buttons below.
win32::DialogTemplate IoOptionsDlgTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    // Windows clears the other automatic radio buttons of the same group when one is clicked, so
    // no handler has to.
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | kVisible;
    // Allows no typed text, so the selection is one of the listed items and its position can be
    // stored.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;

    win32::DialogTemplate dialog;
    dialog.id = IDD_IO_OPTIONS;
    dialog.caption = "I/O Options";
    dialog.cx = 260;
    dialog.cy = 150;
    dialog.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The keyboard button and its list lack WS_VISIBLE but must exist: the dialog class still
    // loads them and reads them on OK, and without the list a stored Keyboard value would come
    // back as 0.
    dialog.items = {
        Item("Button", "Input (start / next position)", IDC_IO_OPTIONS_INPUT_GROUP, kGroup, 6, 4, 150, 110),
        Item("Button", "None (Disabled)", IDC_IO_INPUT_NONE, kRadio | WS_GROUP, 12, 16, 80, 10),
        Item("Button", "PC Keyboard Key", IDC_IO_INPUT_KEYBOARD, BS_AUTORADIOBUTTON | WS_DISABLED, 12, 30, 80, 10),
        Item("ComboBox", "", IDC_IO_KEYBOARD, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED, 96, 28, 54, 60),
        Item("Button", "HDI Key **", IDC_IO_INPUT_HDI_KEY, kRadio, 12, 44, 80, 10),
        Item("ComboBox", "", IDC_IO_HDI_KEY, kList, 96, 42, 54, 60),
        Item("Button", "AUX-I/O Input", IDC_IO_INPUT_AUX, kRadio, 12, 58, 80, 10),
        Item("ComboBox", "", IDC_IO_AUX_INPUT, kList, 96, 56, 54, 60),
        Item("Button", "Active Low", IDC_IO_ACTIVE_LOW, kRadio | WS_GROUP, 24, 74, 60, 10),
        Item("Button", "Active High", IDC_IO_ACTIVE_HIGH, kRadio, 90, 74, 60, 10),
        Item("Button", "Edge sensitive", IDC_IO_EDGE, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | kVisible, 24, 90, 100,
             10),
        Item("Button", "Output (after each move)", IDC_IO_OPTIONS_OUTPUT_GROUP, kGroup, 162, 4, 92, 110),
        Item("Button", "None (Disabled)", IDC_IO_OUTPUT_NONE, kRadio | WS_GROUP, 168, 16, 80, 10),
        Item("Button", "AUX-I/O Trigger Out", IDC_IO_OUTPUT_TRIGGER, kRadio, 168, 30, 82, 10),
        Item("Button", "AUX-I/O Shutter Out", IDC_IO_OUTPUT_SHUTTER, kRadio | WS_DISABLED, 168, 44, 82, 10),
        Item("Static", "", IDC_IO_NOTE, 0, 6, 118, 248, 10),
        Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | kVisible, 140, 132, 54, 14),
        Item("Button", "Cancel", IDC_IO_CANCEL, BS_PUSHBUTTON | WS_TABSTOP | kVisible, 200, 132, 54, 14),
    };
    return dialog;
}
