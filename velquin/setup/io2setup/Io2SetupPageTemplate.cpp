/*
 * Builds the dialog template of the IO2 page as a flat list of controls, placed by arithmetic on
 * the row or preset number. The ids come from tables indexed by the same number, so entry r of
 * each input table must belong to the same input. The frame comes first, then the input rows, the
 * presets and the buttons.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/io2setup/Io2SetupPageIds.h"
#include "win32/Windows.h"

// Layout: one framed row per input (name, INVERT, PU, PD) in two columns of six,
// the output presets below, the buttons at the bottom.
win32::DialogTemplate Io2SetupPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // Push-like check boxes keep a pressed state; they start disabled and must be enabled at run
    // time.
    constexpr DWORD kAction = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_DISABLED | kVisible;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_IO2_SETUP_PAGE);
    page.items = {Item("Button", "IO2 Card Setup", -1, BS_GROUPBOX | kVisible, 4, 4, 318, 262)};
    for (int r = 0; r < kIo2Inputs; ++r) {
        // Input 7 lands in the second column, second row: x = 166, y = 44.
        const int x = 10 + (r / 6) * 156;
        const int y = 16 + (r % 6) * 28;
        page.items.push_back(Item("Button", "", -1, BS_GROUPBOX | kVisible, x, y, 150, 26));
        page.items.push_back(Item("Static", "-", kIo2NameTexts[r], kVisible, x + 6, y + 12, 40, 8));
        page.items.push_back(Item("Button", "INVERT", kIo2InvertBoxes[r], kBox, x + 48, y + 11, 40, 10));
        // WS_GROUP starts a new radio group here, so PU and PD exclude each other within one row
        // without touching the other rows.
        page.items.push_back(Item("Button", "PU", kIo2Radios[r].pullUp,
                                  BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVisible, x + 92, y + 11, 26, 10));
        page.items.push_back(
            Item("Button", "PD", kIo2Radios[r].pullDown, BS_AUTORADIOBUTTON | kVisible, x + 120, y + 11, 26, 10));
    }
    // WS_GROUP here also closes the last row's radio group.
    page.items.push_back(
        Item("Static", "Output Preset to HIGH:", IDC_IO2_PRESET_LABEL, WS_GROUP | kVisible, 12, 190, 120, 8));
    // Four presets to a line: preset 5 sits at x = 88, y = 220.
    for (int j = 0; j < kIo2Outputs; ++j)
        page.items.push_back(
            Item("Button", "-", kIo2PresetBoxes[j], kBox, 12 + (j % 4) * 76, 204 + (j / 4) * 16, 72, 10));
    page.items.push_back(Item("Button", "Read", IDC_IOCARD_READ, kAction, 8, 274, 56, 14));
    page.items.push_back(Item("Button", "Write", IDC_IOCARD_WRITE, kAction, 68, 274, 56, 14));
    page.items.push_back(Item("Button", "Write and Store", IDC_IOCARD_STORE, kAction, 128, 274, 64, 14));
    page.items.push_back(Item("Button", "Clear to Zero", IDC_IOCARD_CLEAR, kButton, 200, 274, 58, 14));
    page.items.push_back(Item("Button", "Edit Labels", IDC_IOCARD_EDIT_LABELS, kButton, 262, 274, 58, 14));
    return page;
}
