#include "controls/ControlSupport.h"
#include "controls/ListView.h"

namespace win32::detail {

namespace {

// A click on a column heading: LVN_COLUMNCLICK from the list view, unless its
// headings are not buttons (LVS_NOSORTHEADER).
void ColumnClicked(HWND list, int x) {
    auto* st = Extra<ListViewState>(list);
    if (!st || HasStyle(list, LVS_NOSORTHEADER)) return;
    int column = ListViewColumnAt(*st, x);
    if (column < 0) return;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.iSubItem = column;
    NotifyParent(list, nm.hdr, LVN_COLUMNCLICK);
}

}  // namespace

// The list view's column header: its items are the list view's columns.
LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case HDM_GETITEMCOUNT: {
            auto* st = Extra<ListViewState>(GetParent(hwnd));
            return st ? static_cast<LRESULT>(st->columns.size()) : -1;
        }
        case WM_LBUTTONUP: ColumnClicked(GetParent(hwnd), MousePoint(lParam).x); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
