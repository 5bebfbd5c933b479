/*
 * Builds the in-memory dialog template of the ETS page: which controls it has, their styles and
 * where they stand. Two row tables describe the content boxes, and one lambda turns both into
 * controls, so a row's place in its table is its place on the page. The other controls are placed
 * by fixed numbers or by loops over id tables. No values are filled in here; the grid boxes and
 * the Palvex2009 write choice start disabled.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "win32/Windows.h"

#include <string>

namespace {

// One content box with its value control, in one of the two columns.
struct ContentRow {
    int index;  // content index 0..19
    const char* label;
    const char* kind;  // "Edit", "List" or "Check"
    const char* text;  // a check box's text
};

// The order here is the order on the page; the index alone ties a row to its ids. Label numbers
// are the index plus one up to index 14 ("15 Motor Table") and the index itself from 16 on; index
// 15 has a row in neither table.
constexpr ContentRow kLeftRows[] = {
    {0, "01 Pitch:", "Edit", ""},        {1, "02 Pitch Tol.:", "Edit", ""},    {2, "03 Gear:", "Edit", ""},
    {3, "04 Motor Steps:", "Edit", ""},  {14, "15 Motor Table:", "Edit", ""},  {4, "05 Current:", "Edit", ""},
    {5, "06 Max. Current:", "Edit", ""}, {6, "07 Max. Velocity:", "Edit", ""}, {7, "08 Max. Accel:", "Edit", ""},
    {16, "16 Backlash:", "Edit", ""},
};
// The first and fourth rows are the switch lists, and the pictures are placed by those two row
// numbers below: moving a list here means changing its picture's row too.
constexpr ContentRow kRightRows[] = {
    {8, "09 Switch CAL:", "List", ""},         {10, "11 Swap CAL-RM:", "Check", "Swap"},
    {11, "12 Axis Dir:", "Check", "Reversed"}, {9, "10 Switch RM:", "List", ""},
    {12, "13 Enc Type:", "List", ""},          {13, "14 Enc Period:", "Edit", ""},
    {17, "17 Anglecorr:", "Edit", ""},         {18, "18 HDI Dir:", "Check", "Reversed"},
    {19, "19 Axis Len:", "Edit", ""},
};

}  // namespace

// Layout: the title; the axis radios with their "applied" marks, the Apply box and
// the stage's serial number; the content boxes with their values in two columns
// (the switch pictures beside the switch lists); the ETS content grid with the
// write choices; the actions at the bottom.
win32::DialogTemplate EtsPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    // Looks like a push button but keeps its check: it stays down after a click until code
    // unchecks it.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kRadio = BS_AUTORADIOBUTTON | kVisible;
    constexpr DWORD kPicture = SS_BITMAP | kVisible;
    constexpr int kRowHeight = 13;
    // Top of a content row: row 0 is at 54 and row 9, the last on the left, at 54 + 9 * 13 = 171,
    // so its 10-high box ends at 181, above the grid's frame at 188.
    auto row = [](int n) { return 54 + n * kRowHeight; };
    static constexpr const char* kRadioTexts[] = {"1 [X]", "2 [Y]", "3 [Z]", "4 [A]"};
    static constexpr const char* kGridLabels[] = {
        "Factory Data:", "User Data:", "Correction Tables:", "Palvex2009 Data:", "Trayvance Data:"};

    win32::DialogTemplate page = BlankPageTemplate(IDD_ETS_PAGE);
    page.items = {
        Item("Static", "ETS", IDC_ETS_TITLE, kVisible, 8, 4, 312, 10),
        Item("Button", "Apply values to this axis", IDC_ETS_APPLY, kCheckBox, 150, 25, 170, 10),
        Item("Static", "Stage SN:", IDC_ETS_SN_LABEL, SS_RIGHT | kVisible, 8, 40, 58, 8),
        Item("Edit", "", IDC_ETS_SN, kEdit, 68, 38, 60, 12),
    };
    for (int axis = 0; axis < 4; ++axis) {
        const int x = 8 + axis * 34;
        page.items.push_back(Item("Static", "", kEtsAppliedMarks[axis], SS_CENTER | kVisible, x, 16, 30, 8));
        // Only the first radio gets WS_GROUP here, so that Windows treats the four as one choice
        // and checking one clears the others.
        page.items.push_back(Item("Button", kRadioTexts[axis], kEtsAxisRadios[axis],
                                  kRadio | (axis == 0 ? WS_GROUP | WS_TABSTOP : 0), x, 25, 32, 10));
    }
    const auto addRows = [&](const ContentRow* rows, int count, int boxX, int boxWidth, int valueX, int valueWidth) {
        for (int r = 0; r < count; ++r) {
            const ContentRow& c = rows[r];
            const int y = row(r);
            page.items.push_back(Item("Button", c.label, kEtsContentBoxes[c.index], kCheckBox, boxX, y, boxWidth, 10));
            const int value = kEtsContentValues[c.index];
            // The kinds are C strings, so == on them directly would compare addresses; the
            // std::string makes it compare the text. A kind that matches none of the three gives
            // its row a box but no value control.
            if (std::string(c.kind) == "Edit")
                page.items.push_back(Item("Edit", "", value, kEdit, valueX, y - 1, valueWidth, 12));
            // The height of 80 covers the list when it is dropped down; Windows sizes the closed
            // box itself.
            if (std::string(c.kind) == "List")
                page.items.push_back(Item("ComboBox", "", value, kList, valueX, y - 1, valueWidth, 80));
            if (std::string(c.kind) == "Check")
                page.items.push_back(Item("Button", c.text, value, kCheckBox, valueX, y, valueWidth, 10));
        }
    };
    addRows(kLeftRows, static_cast<int>(std::size(kLeftRows)), 8, 78, 88, 54);
    addRows(kRightRows, static_cast<int>(std::size(kRightRows)), 146, 80, 228, 50);
    page.items.push_back(Item("Static", "", IDC_ETS_CAL_PICTURE, kPicture, 282, row(0) - 2, 36, 30));
    page.items.push_back(Item("Static", "", IDC_ETS_RM_PICTURE, kPicture, 282, row(3) - 2, 36, 30));

    page.items.push_back(Item("Button", "ETS content", IDC_ETS_CONTENT_GROUP, BS_GROUPBOX | kVisible, 8, 188, 206, 64));
    for (int c = 0; c < 4; ++c)
        page.items.push_back(Item("Static", std::string(1, "XYZA"[c]).c_str(), IDC_STATIC, SS_CENTER | kVisible,
                                  96 + c * 20, 197, 12, 8));
    for (int r = 0; r < 5; ++r) {
        const int y = 206 + r * 9;
        page.items.push_back(Item("Static", kGridLabels[r], kEtsGridLabels[r], kVisible, 14, y, 80, 8));
        // The last row has a single box instead of one per axis; it stands in the X column, and
        // kEtsGrid is read for rows 0 to 3 only.
        if (r == 4) {
            page.items.push_back(Item("Button", "", IDC_ETS_TRAYVANCE_DATA, kCheckBox | WS_DISABLED, 96, y, 12, 9));
            continue;
        }
        for (int c = 0; c < 4; ++c)
            page.items.push_back(Item("Button", "", kEtsGrid[r][c], kCheckBox | WS_DISABLED, 96 + c * 20, y, 12, 9));
    }
    // Two lines each: the German and French texts are long.
    page.items.push_back(
        Item("Button", "Also write User Data", IDC_ETS_WRITE_USER, kCheckBox | BS_MULTILINE, 220, 192, 100, 20));
    page.items.push_back(Item("Button", "Write Palvex2009 Data", IDC_ETS_WRITE_OPTION,
                              kCheckBox | BS_MULTILINE | WS_DISABLED, 220, 216, 100, 20));

    // Two rows: the file actions' texts are long in French.
    constexpr int kActionY = 258, kFileActionY = 278;
    page.items.push_back(Item("Button", "Scan for ETS", IDC_ETS_SCAN, kPushBox, 8, kActionY, 100, 16));
    page.items.push_back(Item("Button", "Write Data", IDC_ETS_WRITE, kPushBox, 112, kActionY, 100, 16));
    page.items.push_back(Item("Button", "Clear ETS", IDC_ETS_CLEAR, kPushBox, 216, kActionY, 102, 16));
    page.items.push_back(Item("Button", "Open ETS File", IDC_ETS_OPEN, kPushBox, 8, kFileActionY, 153, 16));
    page.items.push_back(Item("Button", "Save ETS File", IDC_ETS_SAVE, kPushBox, 165, kFileActionY, 153, 16));
    return page;
}
