/*
 * Builds the Info page's dialog in memory from the tables in InfoPageIds.h: a label and a value
 * for each line, then the "?" button, then the limit-switch group with its markers placed by axis.
 * The row counter runs on from the lines to the group, so another table line moves the group down.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "win32/Windows.h"

win32::DialogTemplate InfoPageTemplate() {
    win32::DialogTemplate page = BlankPageTemplate(IDD_INFO_PAGE);
    int row = 10;
    // The values end before the hardware code's "?" button, which no value may cover.
    for (const InfoPageLine& line : kInfoPageLines) {
        page.items.push_back(Item("Static", "", line.labelId, SS_RIGHT | WS_VISIBLE, 6, row, 96, 8));
        page.items.push_back(Item("Static", "---", line.valueId, SS_NOPREFIX | WS_VISIBLE, 108, row, 188, 8));
        row += 13;
    }
    // The hardware code is entry 4, whose row is 10 + 4 * 13 = 62; the button starts two units
    // higher to centre on it. Reordering kInfoPageLines would part the two.
    page.items.push_back(Item("Button", "?", IDC_INFO_HARDWARE_CODE_BUTTON,
                              BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_VISIBLE, 300, 10 + 4 * 13 - 2, 14, 12));
    const int group = row + 6;
    page.items.push_back(Item("Button", "", IDC_INFO_SWITCH_GROUP, BS_GROUPBOX | WS_VISIBLE, 6, group, 140, 56));
    const char* const columns[4] = {"1x", "2y", "3z", "4a"};
    page.items.push_back(Item("Static", "E0:", -1, WS_VISIBLE, 12, group + 24, 20, 8));
    page.items.push_back(Item("Static", "EE:", -1, WS_VISIBLE, 12, group + 38, 20, 8));
    for (int axis = 0; axis < 4; ++axis) {
        const int x = 40 + 24 * axis;
        page.items.push_back(Item("Static", columns[axis], -1, SS_CENTER | WS_VISIBLE, x, group + 12, 16, 8));
        // A bitmap static takes "#183" as resource number 183.
        page.items.push_back(
            Item("Static", "#183", kInfoZeroSwitchMarkerIds[axis], SS_BITMAP | WS_VISIBLE, x + 3, group + 23, 11, 10));
        page.items.push_back(
            Item("Static", "#183", kInfoEndSwitchMarkerIds[axis], SS_BITMAP | WS_VISIBLE, x + 3, group + 37, 11, 10));
    }
    return page;
}
