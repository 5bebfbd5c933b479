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

RECT DisplayedArea(HWND topLevel) {
    POINT origin{0, 0};
    ClientToScreen(topLevel, &origin);
    RECT client{};
    GetClientRect(topLevel, &client);
    const int menu = GetMenu(topLevel) ? GetSystemMetrics(SM_CYMENU) : 0;
    return RECT{origin.x, origin.y - menu, origin.x + client.right, origin.y + client.bottom};
}

}  // namespace present
