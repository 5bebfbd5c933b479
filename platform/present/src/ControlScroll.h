#pragma once
// The standard scroll bars a window shows and what working them does. The layer's
// built-in list boxes, list views, tree views and multi-line edits keep no bar of
// their own: theirs follow from their content (items, rows, lines, the page that
// fits) and moving them scrolls that content. Any other window shows what it set
// with SetScrollInfo and is sent WM_VSCROLL/WM_HSCROLL, as Windows does.

#include "ScrollBarGeometry.h"
#include "win32/Windows.h"

namespace present {

struct ScrollBarInfo {
    bool shown = false;
    bool enabled = false;  // shown disabled when there is nothing to scroll
    ScrollRange range;
};

// bar SB_VERT or SB_HORZ.
ScrollBarInfo ScrollBarOf(HWND hwnd, int bar);
// Where the bar lies, in the window's client coordinates (over its right or
// bottom edge); empty when it is not shown.
RECT ScrollBarRect(HWND hwnd, int bar);
// A user's request on the bar: SB_LINEUP .. SB_ENDSCROLL, pos for the thumb's.
void ScrollByUser(HWND hwnd, int bar, int code, int pos = 0);
// Whether the window is a built-in control whose content the presenter scrolls
// (the mouse wheel scrolls it too).
bool ScrollsItsContent(HWND hwnd);

}  // namespace present
