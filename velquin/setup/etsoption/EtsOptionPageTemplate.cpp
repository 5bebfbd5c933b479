/*
 * Builds the ETS option page: fixed items for the title and the mode radios, then one pass over
 * kOptionRows that adds label, three controls and unit for each row. Controls are appended row by
 * row, and since a dialog's tab order follows its item order, Tab moves across X, Y and Z before
 * going down.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/etsoption/EtsOptionPageIds.h"
#include "win32/Windows.h"

#include <string>

// Layout: the title; the position modes; one column per axis X, Y, Z under its
// Use box, with the row labels and units on the sides; Reset at the bottom.
win32::DialogTemplate EtsOptionPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // WS_GROUP is left out here and added to the first radio alone, so that the three radios form
    // one group and checking one clears the others.
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | kVisible;
    // Indexed by row in parallel with kOptionRows; an empty entry adds no unit. The byte \xB2 is a
    // superscript two in the Windows Latin code page.
    static constexpr const char* kUnits[] = {"", "mm/s", "m/s\xB2", "m/s\xB2", "mm",    "ms",   "m/s\xB2",
                                             "", "mm/s", "mm/rev",  "mm/rev",  "TB/HW", "mm/s", "mm/s"};
    static constexpr const char* kUseTexts[] = {"---- X ----", "---- Y ----", "---- Z ----"};
    // Columns start 56 apart at 96, 152 and 208, which puts the units at 96 + 3 * 56 = 264.
    constexpr int kLabelX = 4, kColumnX = 96, kColumnWidth = 52, kUnitX = kColumnX + 3 * (kColumnWidth + 4);
    // Top of a row: row 0 lies at 48 and row 13 at 48 + 13 * 14 = 230.
    auto row = [](int n) { return 48 + n * 14; };

    win32::DialogTemplate page = BlankPageTemplate(IDD_ETS_OPTION_PAGE);
    page.items = {
        Item("Static", "ETS Option", IDC_OPTION_TITLE, kVisible, 8, 6, 300, 10),
        Item("Button", "Position Modes (3)", IDC_STATIC, BS_GROUPBOX | kVisible, 8, 18, 300, 24),
        Item("Button", "Variable", IDC_OPTION_VARIABLE, kRadio | WS_GROUP | WS_TABSTOP, 20, 28, 60, 10),
        Item("Button", "Smooth", IDC_OPTION_SMOOTH, kRadio, 110, 28, 60, 10),
        Item("Button", "Fast", IDC_OPTION_FAST, kRadio, 200, 28, 60, 10),
    };
    for (int r = 0; r < static_cast<int>(std::size(kOptionRows)); ++r) {
        const OptionRow& option = kOptionRows[r];
        if (option.label[0])
            page.items.push_back(
                Item("Static", option.label, IDC_STATIC, SS_RIGHT | kVisible, kLabelX, row(r) + 2, 88, 8));
        for (int c = 0; c < 3; ++c) {
            const int x = kColumnX + c * (kColumnWidth + 4);
            // The Use boxes carry their axis name as caption and so serve as column headings. The
            // other check boxes have no caption; 12 wide and shifted by 20, they sit in the middle
            // of the 52 wide column.
            if (r == kOptionUse)
                page.items.push_back(
                    Item("Button", kUseTexts[c], option.ids[c], kCheckBox, x, row(r), kColumnWidth, 10));
            else if (option.decimals < 0)
                page.items.push_back(Item("Button", "", option.ids[c], kCheckBox, x + 20, row(r), 12, 10));
            else
                page.items.push_back(Item("Edit", "", option.ids[c], kEdit, x, row(r), kColumnWidth, 12));
        }
        if (kUnits[r][0])
            page.items.push_back(Item("Static", kUnits[r], IDC_STATIC, kVisible, kUnitX, row(r) + 2, 30, 8));
    }
    // Row 14 is the first free one after rows 0 to 13, so the button's top is 48 + 196 + 4 = 248.
    page.items.push_back(Item("Button", "Reset to Defaults", IDC_OPTION_RESET, BS_PUSHBUTTON | WS_TABSTOP | kVisible, 8,
                              row(14) + 4, 80, 14));
    return page;
}
