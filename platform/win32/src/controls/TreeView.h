#pragma once
// "SysTreeView32": items in a TreeModel, one caret (the selected item), expansion,
// scrolling by rows and custom draw.
//
// Layout (client coordinates): row r shows the visible item scroll_top + r, each
// item_height high. An item's text starts at (level + 1) * indent with
// TVS_LINESATROOT, else level * indent, plus 3 pixels; its expand button is the
// indent-wide slot before that.
//
// TVM_EXPAND notifies (TVN_ITEMEXPANDING/ED) only until the item has been expanded
// once (TVIS_EXPANDEDONCE), as in Win32; a user's expand or collapse always does.

#include <string>

#include "Internal.h"
#include "controls/ControlMetrics.h"
#include "controls/ListView.h"
#include "controls/TreeModel.h"
#include "win32/Windows.h"

namespace win32::detail {

struct TreeViewState final : WindowExtra {
    TreeModel model;
    HTREEITEM caret = nullptr;  // the selected item
    HTREEITEM drop_hilite = nullptr;
    int scroll_top = 0;  // index into model.VisibleOrder() of the first row
    int indent = kTreeDefaultIndent;
    int item_height = kTreeItemHeight;
    COLORREF text_color = CLR_NONE;  // CLR_NONE: the system colour
    COLORREF bk_color = CLR_NONE;
    HIMAGELIST image_lists[3] = {};  // TVSIL_NORMAL, -, TVSIL_STATE; not owned
    bool focused = false;

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Moves the caret with TVN_SELCHANGING (TRUE refuses) and TVN_SELCHANGED; action is
// TVC_BYMOUSE, TVC_BYKEYBOARD or TVC_UNKNOWN. Null clears the selection.
bool TreeViewSelect(HWND hwnd, HTREEITEM item, UINT action);
// TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE; by_user always notifies.
bool TreeViewExpand(HWND hwnd, HTREEITEM item, UINT code, bool by_user);
// The row rectangle (text_only: the text) of an item whose parents are expanded.
bool TreeViewItemRect(HWND hwnd, HTREEITEM item, bool text_only, RECT& rect);
HTREEITEM TreeViewHitTest(HWND hwnd, TVHITTESTINFO& info);

// Runs the NM_CUSTOMDRAW stages of one item as a paint does and gives the colours.
CellColors TreeViewCustomDraw(HWND hwnd, HTREEITEM item, HDC dc = nullptr);
void TreeViewPaint(HWND hwnd, HDC dc);

}  // namespace win32::detail
