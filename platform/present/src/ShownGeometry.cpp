#include "ShownGeometry.h"

#include <algorithm>
#include <cstring>

#include "ControlPainters.h"

namespace present {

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

std::vector<HWND> OpenCombos(HWND top) {
    std::vector<HWND> open;
    EnumChildWindows(
        top,
        [](HWND h, LPARAM p) {
            if (IsClosedComboBox(h) && SendMessage(h, CB_GETDROPPEDSTATE, 0, 0))
                reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&open));
    return open;
}

RECT DroppedListRect(HWND combo) {
    RECT list{};
    if (!SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) ||
        !SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list)))
        return RECT{};
    const RECT field = ShownWindowRect(combo);
    OffsetRect(&list, 0, field.bottom - list.top);
    return list;
}

RECT DisplayedArea(HWND topLevel) {
    POINT origin{0, 0};
    ClientToScreen(topLevel, &origin);
    RECT client{};
    GetClientRect(topLevel, &client);
    const int menu = GetMenu(topLevel) ? GetSystemMetrics(SM_CYMENU) : 0;
    return RECT{origin.x, origin.y - menu, origin.x + client.right, origin.y + client.bottom};
}

}  // namespace present
