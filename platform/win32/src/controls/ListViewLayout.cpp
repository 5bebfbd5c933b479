/*
 * Turns items, columns and points into one another for the list view, using the client size, the
 * scroll position and the column widths. Rectangles are in client coordinates with scrolling
 * already applied, while column offsets are measured from the left edge of the first column. Hit
 * testing does the reverse of the rectangle functions, so both must keep to the same header
 * height, row height and scroll_x.
 */
#include <algorithm>

#include "controls/ControlMetrics.h"
#include "controls/ControlSupport.h"
#include "controls/ListView.h"

namespace win32::detail {

namespace {

int TotalWidth(const ListViewState& st) { return ListViewColumnLeft(st, static_cast<int>(st.columns.size())); }

int StateIconWidth(const ListViewState& st) { return (st.ex_style & LVS_EX_CHECKBOXES) ? kListViewStateIconWidth : 0; }

// Columns and sub-items are numbered separately; the first column showing the sub-item wins, and
// -1 means that none does.
int ColumnOfSubItem(const ListViewState& st, int sub_item) {
    for (std::size_t c = 0; c < st.columns.size(); ++c)
        if (st.columns[c].sub_item == sub_item) return static_cast<int>(c);
    return -1;
}

}  // namespace

int ListViewHeaderHeight(HWND hwnd) { return HasStyle(hwnd, LVS_NOCOLUMNHEADER) ? 0 : kListViewHeaderHeight; }

int ListViewCountPerPage(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // Counts full rows only. With a client height of 100, a header of 24 and rows of 20, say, 76 /
    // 20 gives 3; a window shorter than its header gives 0.
    return std::max(0, (static_cast<int>(rc.bottom) - ListViewHeaderHeight(hwnd)) / kListViewRowHeight);
}

int ListViewColumnLeft(const ListViewState& st, int column) {
    int x = 0;
    // A column past the end yields the total width: for widths 50 and 80, column 1 starts at 50
    // and column 2 or above gives 130.
    for (int c = 0; c < column && c < static_cast<int>(st.columns.size()); ++c) x += st.Column(c).width;
    return x;
}

int ListViewColumnAt(const ListViewState& st, int x) {
    // With widths 50 and 80 and scroll_x 30, column 0 covers x from -30 to 19 and column 1 from 20
    // to 99. A right edge belongs to the next column, so a column of width 0 is never hit.
    int left = -st.scroll_x;
    for (std::size_t c = 0; c < st.columns.size(); ++c) {
        int right = left + st.columns[c].width;
        if (x >= left && x < right) return static_cast<int>(c);
        left = right;
    }
    return -1;
}

bool ListViewItemRect(HWND hwnd, int item, int code, RECT& rect) {
    auto* st = Extra<ListViewState>(hwnd);
    if (!st || !st->ValidItem(item)) return false;
    // Items scrolled out of view get a rectangle too: item 3 with top_index 5 lies two rows above
    // the first one shown.
    LONG top = ListViewHeaderHeight(hwnd) + (item - st->top_index) * kListViewRowHeight;
    LONG left = -st->scroll_x;
    LONG label_left = left + StateIconWidth(*st);
    LONG label_right = left + (st->columns.empty() ? 0 : st->columns[0].width);
    switch (code) {
        case LVIR_BOUNDS: rect = RECT{left, top, left + TotalWidth(*st), top + kListViewRowHeight}; return true;
        case LVIR_ICON: rect = RECT{label_left, top, label_left, top + kListViewRowHeight}; return true;
        case LVIR_LABEL:
            // The maximum keeps the rectangle from turning inside out when the first column is
            // narrower than the state icon.
            rect = RECT{label_left, top, std::max(label_left, label_right), top + kListViewRowHeight};
            return true;
        case LVIR_SELECTBOUNDS:
            if (st->ex_style & LVS_EX_FULLROWSELECT) return ListViewItemRect(hwnd, item, LVIR_BOUNDS, rect);
            return ListViewItemRect(hwnd, item, LVIR_LABEL, rect);
        default: return false;
    }
}

bool ListViewSubItemRect(HWND hwnd, int item, int sub_item, int code, RECT& rect) {
    auto* st = Extra<ListViewState>(hwnd);
    if (!st || !st->ValidItem(item)) return false;
    if (sub_item == 0) {
        // Win32 answers the whole row for sub-item 0 with LVIR_BOUNDS.
        return ListViewItemRect(hwnd, item, code, rect);
    }
    int column = ColumnOfSubItem(*st, sub_item);
    if (column < 0 || (code != LVIR_BOUNDS && code != LVIR_LABEL && code != LVIR_ICON)) return false;
    RECT row{};
    ListViewItemRect(hwnd, item, LVIR_BOUNDS, row);
    // row.left already holds -scroll_x, so the unscrolled column offset is added as it is.
    LONG left = row.left + ListViewColumnLeft(*st, column);
    LONG right = code == LVIR_ICON ? left : left + st->Column(column).width;
    rect = RECT{left, row.top, right, row.bottom};
    return true;
}

int ListViewHitTest(HWND hwnd, LVHITTESTINFO& info, bool sub_items) {
    info.iItem = -1;
    info.iSubItem = 0;
    info.flags = 0;
    auto* st = Extra<ListViewState>(hwnd);
    if (!st) return -1;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    if (info.pt.y < 0) info.flags |= LVHT_ABOVE;
    if (info.pt.y >= rc.bottom) info.flags |= LVHT_BELOW;
    if (info.pt.x < 0) info.flags |= LVHT_TOLEFT;
    if (info.pt.x >= rc.right) info.flags |= LVHT_TORIGHT;
    int header = ListViewHeaderHeight(hwnd);
    int column = ListViewColumnAt(*st, info.pt.x);
    // Points outside the client area keep their direction flags, which can combine, such as above
    // and to the left; the header and the space beyond the columns report LVHT_NOWHERE.
    if (info.flags || info.pt.y < header || column < 0) {
        if (!info.flags) info.flags = LVHT_NOWHERE;
        return -1;
    }
    // With a header of 24, rows of 20 and top_index 5, for example, y = 70 gives 5 + 46 / 20 =
    // item 7.
    int item = st->top_index + (info.pt.y - header) / kListViewRowHeight;
    bool on_row = (st->ex_style & LVS_EX_FULLROWSELECT) || sub_items || column == 0;
    if (!st->ValidItem(item) || !on_row) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    int x_in_row = info.pt.x + st->scroll_x;
    // The state icon scrolls along with the row, so it is tested against x with the scrolling
    // undone.
    info.flags = x_in_row < StateIconWidth(*st) ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
    info.iItem = item;
    info.iSubItem = sub_items ? st->Column(column).sub_item : 0;
    return item;
}

}  // namespace win32::detail
