#pragma once
// "SysListView32" in report view: columns, items with sub-item texts, states
// (LVIS_SELECTED, LVIS_FOCUSED, the check-box state image), scrolling by rows,
// in-place label editing through an "Edit" child, and custom draw.
//
// Layout (client coordinates, the metrics of ControlMetrics.h): the column header
// takes the top kListViewHeaderHeight pixels (none with LVS_NOCOLUMNHEADER); row r
// below it shows item top_index + r; columns lie side by side from x = -scroll_x.
// A "SysHeader32" child is the header; it reports column clicks to the list view.

#include <string>
#include <vector>

#include "Internal.h"
#include "win32/Windows.h"

namespace win32::detail {

struct ListViewColumn {
    std::string text;
    int width = 0;  // pixels
    int fmt = LVCFMT_LEFT;
    int sub_item = 0;  // which sub-item text the column shows
};

struct ListViewItem {
    std::vector<std::string> texts;  // by sub-item; 0 is the label
    UINT state = 0;                  // LVIS_
    LPARAM param = 0;
    int image = 0;
    int indent = 0;

    [[nodiscard]] const std::string& Text(int sub_item) const;
    void SetText(int sub_item, std::string text);
};

// The items holding one state bit: their number, and the item that took it last (a
// hint only, -1 when gone), so that giving a single-selection list's selection to an
// item takes it from the one other holder without a pass over every item.
struct ListViewHolders {
    int count = 0;
    int last = -1;
};

struct ListViewState final : WindowExtra {
    std::vector<ListViewColumn> columns;
    std::vector<ListViewItem> items;   // selected and focused change through ListViewSetState only
    ListViewHolders selected_holders;  // LVIS_SELECTED
    ListViewHolders focused_holders;   // LVIS_FOCUSED
    DWORD ex_style = 0;                // LVS_EX_
    int top_index = 0;                 // first row shown
    int scroll_x = 0;                  // pixels scrolled to the right
    int selection_mark = -1;
    COLORREF bk_color = 0;
    COLORREF text_color = 0;
    COLORREF text_bk_color = 0;
    HIMAGELIST image_lists[LVSIL_STATE + 1] = {};  // by LVSIL_; not owned
    HWND header = nullptr;
    HWND edit = nullptr;  // the label being edited, if any
    int edit_item = -1;
    bool ending_edit = false;
    bool focused = false;

    [[nodiscard]] bool ValidItem(int item) const { return item >= 0 && item < Count(); }
    [[nodiscard]] bool ValidColumn(int column) const {
        return column >= 0 && column < static_cast<int>(columns.size());
    }
    [[nodiscard]] int Count() const { return static_cast<int>(items.size()); }
    // The item or column at a valid index.
    ListViewItem& Item(int item) { return items[static_cast<std::size_t>(item)]; }
    [[nodiscard]] const ListViewItem& Item(int item) const { return items[static_cast<std::size_t>(item)]; }
    ListViewColumn& Column(int column) { return columns[static_cast<std::size_t>(column)]; }
    [[nodiscard]] const ListViewColumn& Column(int column) const { return columns[static_cast<std::size_t>(column)]; }
    [[nodiscard]] std::string Describe() const override;
};

// Sets an item's state, keeping the holders' counts.
void ListViewSetState(ListViewState& st, int item, UINT state);

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Layout -------------------------------------------------------------------------
int ListViewHeaderHeight(HWND hwnd);
int ListViewCountPerPage(HWND hwnd);
int ListViewColumnLeft(const ListViewState& st, int column);  // before scrolling
int ListViewColumnAt(const ListViewState& st, int x);         // client x; -1 outside
// LVM_GETITEMRECT / LVM_GETSUBITEMRECT; false for a bad item or sub-item.
bool ListViewItemRect(HWND hwnd, int item, int code, RECT& rect);
bool ListViewSubItemRect(HWND hwnd, int item, int sub_item, int code, RECT& rect);
// LVM_HITTEST (sub_items false) and LVM_SUBITEMHITTEST; returns the item or -1.
int ListViewHitTest(HWND hwnd, LVHITTESTINFO& info, bool sub_items);

// ---- State --------------------------------------------------------------------------
// Changes the state bits in mask of an item (-1: every item) with LVN_ITEMCHANGING
// (the parent may refuse) and LVN_ITEMCHANGED. Selecting in LVS_SINGLESEL, and
// focusing, first take the bit from the other items.
bool ListViewSetItemState(HWND hwnd, int item, UINT state, UINT mask);

// ---- Label editing ------------------------------------------------------------------
// LVM_EDITLABEL: LVN_BEGINLABELEDIT (TRUE refuses), then an "Edit" child over the
// label with the text selected and the focus. Enter or losing the focus ends it with
// LVN_ENDLABELEDIT carrying the text (the parent's TRUE keeps it); Esc ends it with a
// null pszText and the text unchanged.
HWND ListViewEditLabel(HWND hwnd, int item);
void ListViewEndLabelEdit(HWND hwnd, bool cancel);

// ---- Custom draw --------------------------------------------------------------------
struct CellColors {
    COLORREF text;
    COLORREF back;
    bool skip_default;  // the parent drew the cell itself (CDRF_SKIPDEFAULT)
};
// Runs the NM_CUSTOMDRAW stages for one cell as a paint does: prepaint, then item
// prepaint if asked (CDRF_NOTIFYITEMDRAW), then sub-item prepaint if asked
// (CDRF_NOTIFYSUBITEMDRAW), and gives the colours the parent chose.
CellColors ListViewCustomDraw(HWND hwnd, int item, int sub_item, HDC dc = nullptr);
// The stages of one whole paint of the visible rows (WM_PAINT runs it).
void ListViewPaint(HWND hwnd, HDC dc);

}  // namespace win32::detail
