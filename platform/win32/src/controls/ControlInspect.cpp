// The read-only accessors of win32/Inspect.h.

#include "win32/Inspect.h"

#include "controls/Button.h"
#include "controls/Edit.h"
#include "controls/ListView.h"
#include "controls/Progress.h"
#include "controls/Trackbar.h"
#include "controls/TreeView.h"

namespace win32 {

namespace {
// Turns the internal result into the public type, so callers of these accessors never handle a
// detail type.
CustomDrawColors FromCells(const detail::CellColors& c) { return CustomDrawColors{c.text, c.back, c.skip_default}; }
}  // namespace

CustomDrawColors ListViewCellColors(HWND listView, int item, int subItem, HDC dc) {
    return FromCells(detail::ListViewCustomDraw(listView, item, subItem, dc));
}

CustomDrawColors TreeViewItemColors(HWND treeView, HTREEITEM item, HDC dc) {
    return FromCells(detail::TreeViewCustomDraw(treeView, item, dc));
}

ProgressColors GetProgressColors(HWND progress) {
    // IsWindow comes first, so a null or dead handle never reaches Extra; the null state then
    // selects the default colours.
    const auto* st = IsWindow(progress) ? detail::Extra<detail::ProgressState>(progress) : nullptr;
    return st ? ProgressColors{st->bar_color, st->bk_color} : ProgressColors{};
}

bool ButtonHasShield(HWND button) {
    const auto* st = IsWindow(button) ? detail::Extra<detail::ButtonState>(button) : nullptr;
    // False means either no shield or no button state; a caller can't tell the two apart.
    return st && st->shield;
}

int GetEditCaret(HWND edit) {
    const auto* st = IsWindow(edit) ? detail::Extra<detail::EditState>(edit) : nullptr;
    // 0 is also the answer without an edit state, the same as a caret before the first character.
    return st ? st->caret : 0;
}

int TrackbarPixelOf(HWND trackbar, int pos) { return detail::TrackbarPixelOf(trackbar, pos); }

}  // namespace win32
