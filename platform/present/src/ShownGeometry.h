#pragma once
// Where windows are seen, shared by drawing and hit testing: a closed combo box
// shows only its field, however tall its window is; a top-level window on a display
// shows its client area and menu bar (the desktop's window manager draws the frame).

#include <vector>

#include "ScrollBarGeometry.h"
#include "win32/Windows.h"

namespace present {

bool IsClosedComboBox(HWND hwnd);
// The window's rectangle as seen, in screen coordinates.
RECT ShownWindowRect(HWND hwnd);
// The shown combo boxes in top's tree whose list is dropped down.
std::vector<HWND> OpenCombos(HWND top);
// An open combo's list as Windows places it, over whatever lies there: below the
// field, above it when only there the list fits, else on the roomier side cut to
// whole rows, with a scroll bar at its right when not every item shows. The room
// is what the display shows of the combo's top-level window. Screen coordinates.
struct DroppedList {
    RECT rect{};  // frame included; empty when closed
    RECT bar{};   // the scroll bar; empty when every item shows
    int itemHeight = 1;
    int rows = 0;  // items shown at once
    int top = 0;   // the first item shown
    int count = 0;

    [[nodiscard]] ScrollRange Range() const { return ScrollRange{0, count - 1, rows, top}; }
};
DroppedList ShownDroppedList(HWND combo);
RECT DroppedListRect(HWND combo);  // ShownDroppedList's rect
// The list's place for a field (its shown rectangle), the list's wanted size and
// the room it may use.
RECT PlaceDroppedList(const RECT& field, SIZE wanted, int itemHeight, const RECT& room);
// The part of a top-level window that a display window shows: the client area
// with the menu bar above it, in screen coordinates.
RECT DisplayedArea(HWND topLevel);

}  // namespace present
