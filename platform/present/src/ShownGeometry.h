#pragma once
// Where windows are seen, shared by drawing and hit testing: a closed combo box
// shows only its field, however tall its window is; a top-level window on a display
// shows its client area and menu bar (the desktop's window manager draws the frame).

#include <vector>

#include "win32/Windows.h"

namespace present {

bool IsClosedComboBox(HWND hwnd);
// The window's rectangle as seen, in screen coordinates.
RECT ShownWindowRect(HWND hwnd);
// The combo boxes in top's tree whose list is dropped down.
std::vector<HWND> OpenCombos(HWND top);
// Where an open combo's list shows, in screen coordinates: just below the field,
// over whatever lies there; empty when closed.
RECT DroppedListRect(HWND combo);
// The part of a top-level window that a display window shows: the client area
// with the menu bar above it, in screen coordinates.
RECT DisplayedArea(HWND topLevel);

}  // namespace present
