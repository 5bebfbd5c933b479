/*
 * Works out the screen rectangles in which combo fields, dropped lists and top-level windows are
 * seen. ShownDroppedList asks the combo for its list's size and scroll state, takes the room from
 * DisplayedArea cut to the screen, and lets PlaceDroppedList choose the side and height.
 * OpenCombos collects the combos that have such a list open.
 */
#include "ShownGeometry.h"

#include <algorithm>
#include <cstring>

#include "ControlPainters.h"

namespace present {

// Judges by type and not by state: a drop-down combo whose list is open also returns true, and
// CollectOpenCombos counts on that when it goes on to ask CB_GETDROPPEDSTATE. The low two style
// bits hold the combo's type.
bool IsClosedComboBox(HWND hwnd) {
    char name[32] = {};
    GetClassName(hwnd, name, sizeof name);
    return strcasecmp(name, "ComboBox") == 0 && (GetWindowLong(hwnd, GWL_STYLE) & 0x3) != CBS_SIMPLE;
}

RECT ShownWindowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (IsClosedComboBox(hwnd)) r.bottom = std::min<LONG>(r.bottom, r.top + ComboFieldHeight(hwnd));
    return r;
}

namespace {

// A hidden window's list shows nowhere, nor do its children's: the walk leaves it, as
// the hidden pages hold most of a program's windows.
void CollectOpenCombos(HWND parent, std::vector<HWND>& open) {
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!(GetWindowLong(h, GWL_STYLE) & WS_VISIBLE)) continue;
        if (IsClosedComboBox(h) && SendMessage(h, CB_GETDROPPEDSTATE, 0, 0)) open.push_back(h);
        CollectOpenCombos(h, open);
    }
}

}  // namespace

std::vector<HWND> OpenCombos(HWND top) {
    std::vector<HWND> open;
    CollectOpenCombos(top, open);
    return open;
}

RECT PlaceDroppedList(const RECT& field, SIZE wanted, int itemHeight, const RECT& room) {
    constexpr int kFrame = 2;  // the list's border, top and bottom
    const int below = room.bottom - field.bottom, above = field.top - room.top;
    int height = static_cast<int>(wanted.cy);
    // Take a field from 100 to 120 in a room from 0 to 200, a list 150 high and items of 16.
    // Neither the 80 below nor the 100 above is enough, so the list goes above with (100 - 2) / 16
    // = 6 rows, 98 high, from 2 to 100.
    const bool down = height <= below || (height > above && below >= above);
    if (height > (down ? below : above)) {
        // At least one row is kept, even if it sticks out of the room.
        const int rows = std::max(((down ? below : above) - kFrame) / std::max(itemHeight, 1), 1);
        height = rows * itemHeight + kFrame;
    }
    // A list that would pass the room's right edge is shifted left; if it is wider than the room,
    // the left edge wins.
    const int left = std::max<int>(room.left, std::min<int>(field.left, room.right - wanted.cx));
    const int top = down ? field.bottom : field.top - height;
    return RECT{left, top, left + wanted.cx, top + height};
}

DroppedList ShownDroppedList(HWND combo) {
    DroppedList list;
    RECT wanted{};
    if (!SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) ||
        !SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&wanted)))
        return list;
    list.itemHeight = std::max(1, static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0)));
    list.count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT shown = DisplayedArea(GetAncestor(combo, GA_ROOT));
    RECT room{};
    // A window wholly off the screen shares no area with it, so the window's own area serves as
    // the room.
    if (!IntersectRect(&room, &screen, &shown)) room = shown;
    list.rect = PlaceDroppedList(ShownWindowRect(combo), SIZE{wanted.right - wanted.left, wanted.bottom - wanted.top},
                                 list.itemHeight, room);
    // The 2 must match kFrame in PlaceDroppedList, or the row count and the height disagree.
    list.rows = std::max(1, static_cast<int>(list.rect.bottom - list.rect.top - 2) / list.itemHeight);
    // Keeps the last page full when the combo's own top index lies too far down for the rows shown
    // here.
    list.top =
        std::clamp(static_cast<int>(SendMessage(combo, CB_GETTOPINDEX, 0, 0)), 0, std::max(list.count - list.rows, 0));
    if (list.count > list.rows)
        list.bar = RECT{list.rect.right - 1 - GetSystemMetrics(SM_CXVSCROLL), list.rect.top + 1, list.rect.right - 1,
                        list.rect.bottom - 1};
    return list;
}

RECT DroppedListRect(HWND combo) { return ShownDroppedList(combo).rect; }

RECT DisplayedArea(HWND topLevel) {
    POINT origin{0, 0};
    ClientToScreen(topLevel, &origin);
    RECT client{};
    GetClientRect(topLevel, &client);
    const int menu = GetMenu(topLevel) ? GetSystemMetrics(SM_CYMENU) : 0;
    return RECT{origin.x, origin.y - menu, origin.x + client.right, origin.y + client.bottom};
}

}  // namespace present
