/*
 * Builds the page's dialog template in code: a frame, one row per parameter, then the three button
 * groups. Rows are placed by computation from the parameter number, while the groups have fixed
 * coordinates below them. The control ids come from TrayvancePageIds.h, through which the page
 * finds the controls again. Many captions given here are only a start, as the page's ApplyLanguage
 * sets them from the text table.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/trayvance/TrayvancePageIds.h"
#include "win32/Windows.h"

namespace {

struct ParameterRow {
    const char* label;
    const char* unit;
};

// The position in this table is the parameter number and must keep step with kTrayvanceEdits, as
// the loop below uses one index for both. Parameters 19 and 20 carry their unit in the label and
// leave the unit column empty.
constexpr ParameterRow kRows[21] = {
    {"  0 - X center:", "mm"},  {"  1 - Y center:", "mm"},   {"  2 - X min:", "mm"},       {"  3 - X max:", "mm"},
    {"  4 - Y max:", "mm"},     {"  5 - Maga Y0:", "mm"},    {"  6 - Maga Z0:", "mm"},     {"  7 - Maga X0:", "mm"},
    {"  8 - Maga X1:", "mm"},   {"  9 - Maga X2:", "mm"},    {"10 - Maga X3:", "mm"},      {"11 - Vx slow:", "mm"},
    {"12 - Maga dY:", "mm"},    {"13 - Maga dZ:", "mm"},     {"14 - Seated dZ:", "mm"},    {"15 - Maga Size:", ""},
    {"16 - Maga Count:", ""},   {"17 - Gripper Count:", ""}, {"18 - Magnet Delay:", "ms"}, {"19 - Prio dX [mm]:", ""},
    {"20 - Prio dY [mm]:", ""},
};

}  // namespace

// Layout: parameters 0-10 with their "< POS" buttons on the left, 11-20 on the
// right; below them the file, ETS set-up and device function groups side by side.
win32::DialogTemplate TrayvancePageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    // An automatic check box toggles before its click is reported, which the page relies on when
    // it asks whether the button is checked.
    constexpr DWORD kPush = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_TRAYVANCE_PAGE);
    auto& items = page.items;
    items.push_back(Item("Button", "Trayvance", 1671, kGroup, 4, 2, 318, 300));
    for (int n = 0; n < 21; ++n) {
        const bool left = n <= 10;
        const int x = left ? 10 : 170;
        // Each column starts again at 14 and steps by 14: parameter 10 is at 154 and ends at 166,
        // above the groups at 174; parameter 11 is back at 14 on the right, and parameter 20 at
        // 140.
        const int y = 14 + (left ? n : n - 11) * 14;
        // ES_NUMBER keeps signs and decimal points from being typed into the counts.
        const bool count = n >= 15 && n <= 18;
        items.push_back(Item("Static", kRows[n].label, -1, kVisible, x, y + 2, 68, 8));
        items.push_back(Item("Edit", "", kTrayvanceEdits[n], kEdit | (count ? ES_NUMBER : 0), x + 70, y, 44, 12));
        items.push_back(Item("Static", kRows[n].unit, -1, kVisible, x + 117, y + 2, 12, 8));
        // Also the bound of the position table, which has 11 entries. The button spans 140 to 166
        // and so ends before the right column at 170.
        if (left)
            items.push_back(Item("Button", "< POS", kTrayvancePositionButtons[n], BS_PUSHBUTTON | WS_TABSTOP | kVisible,
                                 x + 130, y, 26, 12));
    }
    // The groups end at 296, inside the frame, which reaches to 302. Column and row start at 1,
    // and ApplyLanguage does not touch them.
    items.insert(
        items.end(),
        {
            Item("Button", "File", IDC_TV_FILE_GROUP, kGroup, 10, 174, 70, 122),
            Item("Button", "Load File", IDC_TV_LOAD, kPush | BS_MULTILINE, 16, 188, 58, 20),
            Item("Button", "Save File", IDC_TV_SAVE, kPush | BS_MULTILINE, 16, 212, 58, 20),
            Item("Button", "ETS Setup", IDC_TV_ETS_GROUP, kGroup, 84, 174, 100, 122),
            Item("Button", "Read from Controller", IDC_TV_READ, kPush, 90, 188, 88, 20),
            Item("Button", "Write to Controller", IDC_TV_WRITE, kPush, 90, 212, 88, 20),
            Item("Button", "Write and Store\nin Controller", IDC_TV_STORE, kPush | BS_MULTILINE, 90, 236, 88, 22),
            Item("Button", "Clear to Defaults", IDC_TV_CLEAR, kPush | BS_MULTILINE, 90, 260, 88, 20),
            Item("Static", "- ETS Data Not Present -", IDC_TV_ETS_LABEL, SS_CENTER | kVisible, 88, 282, 92, 8),
            Item("Button", "Trayvance Functions", IDC_TV_FUNCTIONS_GROUP, kGroup, 188, 174, 128, 122),
            Item("Button", "INIT Sequence", IDC_TV_INIT, kPush, 194, 188, 116, 20),
            Item("Button", "Eject", IDC_TV_EJECT, kPush, 194, 212, 116, 20),
            Item("Button", "Put Slide", IDC_TV_PUT, kPush, 194, 236, 116, 20),
            Item("Button", "Get Slide", IDC_TV_GET, kPush, 194, 260, 56, 20),
            Item("Static", "COL", -1, kVisible, 254, 262, 16, 8),
            Item("Edit", "1", IDC_TV_COLUMN, kEdit | ES_NUMBER, 272, 260, 38, 10),
            Item("Static", "ROW", -1, kVisible, 254, 274, 16, 8),
            Item("Edit", "1", IDC_TV_ROW, kEdit | ES_NUMBER, 272, 272, 38, 10),
        });
    return page;
}
