#pragma once
// Read-only views of control state that Win32 keeps inside the controls and offers
// no message for, for a presenter drawing them. Call on the control's thread; a
// window of another class (or a gone one) gives the stated fallback.

#include "win32/Windows.h"

namespace win32 {

// The colours a paint of a list-view cell or tree item would use after asking the
// parent through NM_CUSTOMDRAW (as the control's own paint does); skipDefault when
// the parent drew the cell itself (CDRF_SKIPDEFAULT). Items that are not there give
// the control's own colours.
struct CustomDrawColors {
    COLORREF text = 0;
    COLORREF back = 0;
    bool skipDefault = false;
};
CustomDrawColors ListViewCellColors(HWND listView, int item, int subItem, HDC dc);
CustomDrawColors TreeViewItemColors(HWND treeView, HTREEITEM item, HDC dc);

// A progress bar's colours as set (PBM_SETBARCOLOR, PBM_SETBKCOLOR); CLR_DEFAULT means
// the system colour. Both CLR_DEFAULT for another window.
struct ProgressColors {
    COLORREF bar = CLR_DEFAULT;
    COLORREF back = CLR_DEFAULT;
};
ProgressColors GetProgressColors(HWND progress);

// Whether a push button shows the elevation shield (BCM_SETSHIELD, win32/Shell.h);
// false for another window.
bool ButtonHasShield(HWND button);

// The caret's character index in an edit (EM_GETSEL gives only the selection's
// ends, not which of them holds the caret); 0 for another window.
int GetEditCaret(HWND edit);

// The client x (y when vertical) of a trackbar position along its channel.
int TrackbarPixelOf(HWND trackbar, int pos);

}  // namespace win32
