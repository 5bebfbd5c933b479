#pragma once
// Where windows are seen, shared by drawing and hit testing: a closed combo box
// shows only its field, however tall its window is; a top-level window on a display
// shows its client area and menu bar (the desktop's window manager draws the frame).

#include "win32/Windows.h"

namespace present {

bool IsClosedComboBox(HWND hwnd);
// The window's rectangle as seen, in screen coordinates.
RECT ShownWindowRect(HWND hwnd);
// The part of a top-level window that a display window shows: the client area
// with the menu bar above it, in screen coordinates.
RECT DisplayedArea(HWND topLevel);

}  // namespace present
