/*
 * Builds the dialog template of the closed-loop page in code, on a grid of rows and columns
 * measured in dialog units. The row labels come first, then one pass per encoder that places the
 * same set of controls at that column's x position, then the three timings of the bottom row.
 * Control ids come from the tables in ClosedLoopPageIds.h, indexed by the column number, so each
 * of those tables needs an entry for each encoder.
 */
#include "velquin/resources/VelquinResources.h"
#include "velquin/setup/closedloop/ClosedLoopPageIds.h"
#include "win32/Windows.h"

#include <string>

// Layout: the row labels on the left, one column per encoder, a row per setting;
// the bottom row's three timings below. Lists are filled by the page.
win32::DialogTemplate ClosedLoopPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;
    constexpr DWORD kLabel = SS_RIGHT | kVisible;
    // Columns are 84 units apart and their widest controls take 80 - 4 = 76, so the first ends at
    // 150 and the next starts at 158.
    constexpr int kColumnX[] = {74, 158, 242};
    constexpr int kColumnWidth = 80;
    // Rows are 13 units high from a top margin of 4: row 5 starts at 69, row 21 at 277.
    auto row = [](int n) { return 4 + n * 13; };

    win32::DialogTemplate page = BlankPageTemplate(IDD_CLOSED_LOOP_PAGE);
    // A label over an empty row may reach into the columns.
    const struct {
        int row;
        const char* text;
        // From x = 2 a width of 68 ends at 70, just before the first column at 74. The width of
        // 150 works in row 17 alone because no column puts a control there.
        int width;
    } rowLabels[] = {{2, "Type", 68},
                     {5, "Signal Period:", 68},
                     {11, "Closed Loop:", 68},
                     {17, "Closed Loop Factor when:", 150},
                     {18, "Axis is moving", 68},
                     {19, "Is not moving", 68}};
    // The extra 2 units lower the label so that its text lines up with the 12 unit high edits
    // beside it.
    for (const auto& label : rowLabels)
        page.items.push_back(Item("Static", label.text, IDC_STATIC, kLabel, 2, row(label.row) + 2, label.width, 8));
    for (int k = 0; k < kEncoderColumns; ++k) {
        const int x = kColumnX[k];
        // Indexing the literal yields one character, so k = 0 gives "Encoder 1 (X)". A fourth
        // column would need a longer literal, as index 3 is its terminating NUL.
        const std::string header = "Encoder " + std::to_string(k + 1) + " (" + "XYZ"[k] + ")";
        // Takes a row number and an offset within the column instead of coordinates. The tab order
        // follows the order of the calls, so Tab runs down one encoder before it enters the next.
        auto add = [&](const char* cls, const char* text, int id, DWORD style, int r, int dx, int cx, int cy) {
            page.items.push_back(Item(cls, text, id, style, x + dx, row(r), cx, cy));
        };
        add("Static", header.c_str(), IDC_STATIC, SS_CENTER | kVisible, 0, 0, kColumnWidth - 4, 8);
        add("Button", "Active", kClActiveIds[k], kCheckBox | BS_PUSHLIKE, 1, 0, kColumnWidth - 4, 12);
        // The height of a drop-down list in a template covers the opened list as well, hence 60
        // here while the rows are only 13 apart.
        add("ComboBox", "", kClTypeIds[k], kList, 2, 0, kColumnWidth - 4, 60);
        add("Button", "Reversed", kClReversedIds[k], kCheckBox, 3, 0, kColumnWidth - 4, 10);
        add("Button", "NAS Error Signal", kClNasIds[k], kCheckBox, 4, 0, kColumnWidth - 4, 10);
        add("Edit", "", kClPeriodIds[k], kEdit, 5, 0, 50, 12);
        add("Static", "mm", IDC_STATIC, kVisible, 5, 54, 20, 8);
        add("Static", "Reference Mark:", kClRefMarkLabelIds[k], kVisible, 6, 0, kColumnWidth - 4, 8);
        add("ComboBox", "", kClRefMarkIds[k], kList, 7, 0, kColumnWidth - 4, 80);
        add("Button", "Switch Search positive", kClSearchPositiveIds[k], kCheckBox, 8, 0, kColumnWidth - 4, 10);
        add("Static", "Search Velocity:", kClSearchVelLabelIds[k], kVisible, 9, 0, kColumnWidth - 4, 8);
        add("Edit", "", kClSearchVelIds[k], kEdit, 10, 0, 44, 12);
        add("Static", "rev/s", kClSearchVelUnitIds[k], kVisible, 10, 48, 28, 8);
        add("ComboBox", "", kClModeIds[k], kList, 11, 0, kColumnWidth - 4, 80);
        add("ComboBox", "", kClLockInModeIds[k], kList, 12, 0, kColumnWidth - 4, 90);
        add("Static", "Target Window:", kClTargetWindowLabelIds[k], kVisible, 13, 0, kColumnWidth - 4, 8);
        add("Edit", "", kClTargetWindowIds[k], kEdit, 14, 0, 50, 12);
        add("Static", "mm", kClTargetWindowUnitIds[k], kVisible, 14, 54, 22, 8);
        add("Static", "Lock-In Range:", kClLockInRangeLabelIds[k], kVisible, 15, 0, kColumnWidth - 4, 8);
        add("Edit", "", kClLockInRangeIds[k], kEdit, 16, 0, 50, 12);
        add("Static", "mm", kClLockInRangeUnitIds[k], kVisible, 16, 54, 22, 8);
        add("Edit", "", kClFactorIds[k], kEdit, 18, 0, 50, 12);
        add("Edit", "", kClFactor2Ids[k], kEdit, 19, 0, 50, 12);
    }
    const struct {
        int id;
        const char* unit;
    } bottom[] = {{IDC_CL_TW_DELAY, " ms [T.Win Delay]"},
                  {IDC_CL_TIMEOUT, " ms [T.Win Timeout]"},
                  {IDC_CL_CALL, " ms [Call Interval]"}};
    for (int i = 0; i < 3; ++i) {
        // The pairs start at 2, 110 and 218. The unit text ends 106 units after the start of its
        // pair, which leaves 2 units before the next edit.
        const int x = 2 + i * 108;
        page.items.push_back(Item("Edit", "", bottom[i].id, kEdit | ES_NUMBER, x, row(21), 34, 12));
        page.items.push_back(Item("Static", bottom[i].unit, IDC_STATIC, kVisible, x + 36, row(21) + 2, 70, 8));
    }
    return page;
}
