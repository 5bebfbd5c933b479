// Report-view list views (rows, sub-items, selection, check boxes, grid lines and
// custom-draw colours) and their column header.

#include <algorithm>
#include <vector>

#include "ControlPainters.h"
#include "win32/Inspect.h"

namespace present {

namespace {

constexpr int kStateIconWidth = 16;  // the check box in front of a label
constexpr int kFirstInset = 2;       // text inset in the first column
constexpr int kSubInset = 6;         // in the others

struct Column {
    std::string text;
    int width = 0;
    int fmt = LVCFMT_LEFT;
    int subItem = 0;
};

// Asks for columns 0, 1, 2 and so on until the list refuses one, so no separate count is needed.
// The vector is in index order.
std::vector<Column> Columns(HWND list) {
    std::vector<Column> columns;
    for (int c = 0;; ++c) {
        // Cleared for each column, so a column that supplies no text gives an empty string. Longer
        // captions are cut at 259 characters.
        char buffer[260] = {};
        LVCOLUMN col{};
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        col.pszText = buffer;
        col.cchTextMax = sizeof buffer;
        if (!SendMessage(list, LVM_GETCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col))) break;
        columns.push_back(Column{buffer, col.cx, col.fmt, col.iSubItem});
    }
    return columns;
}

std::string CellText(HWND list, int item, int subItem) {
    // Zeroed, so the result is empty if the message writes nothing.
    char buffer[260] = {};
    LVITEM it{};
    it.iSubItem = subItem;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
    return buffer;
}

UINT Justify(int fmt) {
    // The format can carry other flags beside the alignment, so it is masked before the
    // comparison.
    switch (fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT: return DT_RIGHT;
        case LVCFMT_CENTER: return DT_CENTER;
        default: return DT_LEFT;
    }
}

// x of the first column's left edge after sideways scrolling.
int ScrolledLeft(HWND list) {
    RECT r{};
    // LVM_GETITEMRECT reads from the left field which rectangle is wanted, then overwrites it with
    // the answer. Scrolled 40 pixels to the right, the first item's bounds start at -40; an empty
    // list has no item to ask and gives 0.
    r.left = LVIR_BOUNDS;
    if (ListView_GetItemCount(list) > 0 && SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)))
        return r.left;
    return 0;
}

// The cell is a copy, so the insets do not reach the caller's rectangle.
void DrawCellText(HDC dc, const std::string& text, RECT cell, int inset, int fmt, COLORREF color) {
    cell.left += inset;
    cell.right -= inset;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &cell,
             Justify(fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

struct RowLook {
    bool selected = false;   // drawn in the selection colours
    bool highlight = false;  // with focus (or LVS_SHOWSELALWAYS): highlight; else face
};

// Walks the columns from left to right, painting the check box, background and text of each cell.
// The selection comes in through look, while the check and focus states are read here.
void PaintRow(const PaintContext& pc, int item, const RECT& row, const std::vector<Column>& columns, DWORD ex,
              const RowLook& look) {
    const UINT state = ListView_GetItemState(pc.hwnd, item, LVIS_STATEIMAGEMASK | LVIS_FOCUSED);
    const bool fullRow = (ex & LVS_EX_FULLROWSELECT) != 0;
    const bool checks = (ex & LVS_EX_CHECKBOXES) != 0;
    int left = row.left;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& col = columns[c];
        RECT cell{left, row.top, left + col.width, row.bottom};
        // Advanced before any cell is skipped, so that later columns keep their place and left
        // ends as the row's right edge for the focus rectangle.
        left = cell.right;
        // Columns scrolled out of view are passed by before their colours and text are asked for.
        if (cell.right <= pc.client.left || cell.left >= pc.client.right) continue;
        const win32::CustomDrawColors cd = win32::ListViewCellColors(pc.hwnd, item, col.subItem, pc.dc);
        // Such a cell gets nothing from this painter, not even its check box.
        if (cd.skipDefault) continue;
        RECT label = cell;
        if (c == 0 && checks) {
            // Centres a box of 13 pixels: a row 17 high leaves 2 above and 2 below.
            RECT box{cell.left + 2, cell.top + (cell.bottom - cell.top - 13) / 2, 0, 0};
            box.right = box.left + 13;
            box.bottom = box.top + 13;
            // The state image index sits in bits 12 to 15, where 1 is an empty check box and 2 a
            // ticked one: 0x2000 shifted by 12 is 2.
            const bool checked = ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
            DrawFrameControl(pc.dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0u));
            // The label starts after the box, so neither the selection nor a custom background is
            // painted over it.
            label.left += kStateIconWidth;
        }
        const bool selectedCell = look.selected && (fullRow || c == 0);
        COLORREF text = pc.enabled ? cd.text : GetSysColor(COLOR_GRAYTEXT);
        if (selectedCell) {
            RECT band = label;
            if (c == 0 && !fullRow) {
                // Only the label itself is highlighted.
                SIZE size{};
                const std::string t = CellText(pc.hwnd, item, 0);
                GetTextExtentPoint32(pc.dc, t.c_str(), static_cast<int>(t.size()), &size);
                // A text 40 pixels wide gets a band of 44, an inset on both sides, but never
                // beyond the column.
                band.right = std::min<LONG>(band.right, band.left + size.cx + 2 * kFirstInset);
            }
            FillSolid(pc.dc, band, GetSysColor(look.highlight ? COLOR_HIGHLIGHT : COLOR_3DFACE));
            // Without the highlight the band is in the face colour, and the text keeps the colour
            // chosen above.
            if (look.highlight) text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (cd.back != CLR_NONE && cd.back != CLR_DEFAULT) {
            // Only for unselected cells: the selection wins over a custom background. CLR_NONE and
            // CLR_DEFAULT leave the list's own background showing.
            FillSolid(pc.dc, label, cd.back);
        }
        DrawCellText(pc.dc, CellText(pc.hwnd, item, col.subItem), label, c == 0 ? kFirstInset : kSubInset, col.fmt,
                     text);
    }
    if (pc.focused && (state & LVIS_FOCUSED)) DrawFocus(pc.dc, RECT{row.left, row.top, left, row.bottom});
}

// Draws a line in the last pixel of each column and row. The lines continue below the last item to
// the bottom of the client area, but the horizontal ones stop at the last column's right edge.
void GridLines(const PaintContext& pc, int top, int rowHeight, int scrolledLeft, const std::vector<Column>& columns) {
    const COLORREF grid = GetSysColor(COLOR_3DFACE);
    int right = scrolledLeft;
    for (const Column& col : columns) {
        right += col.width;
        FillSolid(pc.dc, RECT{right - 1, top, right, pc.client.bottom}, grid);
    }
    // With the first row at 20 and rows of 17, the lines are at 36, 53, 70 and so on.
    for (int y = top + rowHeight - 1; y < pc.client.bottom; y += rowHeight)
        FillSolid(pc.dc, RECT{pc.client.left, y, right, y + 1}, grid);
}

}  // namespace

// Fills the background, paints the visible rows, and draws the grid last so that row backgrounds
// do not hide it.
void PaintListView(const PaintContext& pc) {
    const auto back = static_cast<COLORREF>(SendMessage(pc.hwnd, LVM_GETBKCOLOR, 0, 0));
    FillSolid(pc.dc, pc.client, back == CLR_NONE ? GetSysColor(COLOR_WINDOW) : back);
    // Views other than the report get their background and nothing more.
    if ((pc.style & LVS_TYPEMASK) != LVS_REPORT) return;
    const std::vector<Column> columns = Columns(pc.hwnd);
    const DWORD ex = ListView_GetExtendedListViewStyle(pc.hwnd);
    const int count = ListView_GetItemCount(pc.hwnd);
    const int top = ListView_GetTopIndex(pc.hwnd);
    // The page counts whole rows, so adding it without subtracting 1 takes in a partly visible
    // row: top 5 and a page of 10 give items 5 to 15. An empty list gives -1 and the loop does not
    // run.
    const int last = std::min(count - 1, top + ListView_GetCountPerPage(pc.hwnd));
    // Without the focus, the selection shows only if the list has LVS_SHOWSELALWAYS.
    const bool showSel = pc.focused || (pc.style & LVS_SHOWSELALWAYS);
    int firstRowTop = -1, rowHeight = 0;
    for (int item = std::max(top, 0); item <= last; ++item) {
        RECT row{};
        row.left = LVIR_BOUNDS;
        if (!SendMessage(pc.hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row))) continue;
        if (firstRowTop < 0) firstRowTop = row.top;
        rowHeight = row.bottom - row.top;
        const bool selected = (ListView_GetItemState(pc.hwnd, item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        PaintRow(pc, item, row, columns, ex, RowLook{selected && showSel, pc.focused});
    }
    // The height stays 0 if no row was painted, and the grid's loop would then never advance.
    if ((ex & LVS_EX_GRIDLINES) && rowHeight > 0) GridLines(pc, firstRowTop, rowHeight, ScrolledLeft(pc.hwnd), columns);
}

// Takes the columns and the sideways scrolling from the parent, which must be the list view, so
// that the captions stand over their cells.
void PaintHeader(const PaintContext& pc) {
    FillSolid(pc.dc, pc.client, GetSysColor(COLOR_3DFACE));
    HWND list = GetParent(pc.hwnd);
    int left = ScrolledLeft(list);
    for (const Column& col : Columns(list)) {
        RECT cell{left, 0, left + col.width, pc.client.bottom};
        left = cell.right;
        RECT edge = cell;
        DrawEdge(pc.dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        DrawCellText(pc.dc, col.text, Inflated(cell, 0, -1), kSubInset, col.fmt, GetSysColor(COLOR_BTNTEXT));
    }
    // Fills the space right of the last column with one more blank raised cell.
    if (left < pc.client.right) {
        RECT rest{left, 0, pc.client.right, pc.client.bottom};
        DrawEdge(pc.dc, &rest, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

}  // namespace present
