#pragma once
// A pop-up menu as it is drawn and hit: the items' boxes in the menu window's
// client area (the classic raised frame around them), shared by the painter and
// the tracker that runs the menu.

#include <string>
#include <vector>

#include "win32/Windows.h"

namespace present {

inline constexpr char kMenuClass[] = "#32768";  // Win32's class name of menu windows

struct MenuItemBox {
    std::string text;      // with its '&' mnemonic mark
    std::string shortcut;  // what followed a tab ("Ctrl+O"), drawn right-aligned
    UINT id = 0;
    HMENU sub = nullptr;
    UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool separator = false;
    RECT box{};  // client coordinates

    [[nodiscard]] bool Choosable() const { return !separator && !(state & (MF_GRAYED | MF_DISABLED)); }
};

struct MenuLayout {
    std::vector<MenuItemBox> items;
    SIZE size{};  // the whole window
};

// What a menu window shows, reached through its GWLP_USERDATA.
struct ShownMenu {
    HMENU menu = nullptr;
    int hot = -1;  // the highlighted item, -1 for none
};

// The font of menus (selected into dc before LayOutMenu and painting).
HFONT MenuFont();
MenuLayout LayOutMenu(HDC dc, HMENU menu);
// The item under a client point; -1 for none (the frame, outside).
int MenuItemAt(const MenuLayout& layout, POINT client);
// The item whose mnemonic ('&' + letter) is key (a virtual key, 'A'..'Z' or '0'..'9'),
// from after `after` round to it; -1 for none.
int MenuItemWithMnemonic(const MenuLayout& layout, UINT key, int after);

}  // namespace present
