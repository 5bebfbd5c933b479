#pragma once
// Menus as handles in a table: a destroyed menu is detected, never dereferenced.

#include <mutex>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace win32::core {

struct MenuItem {
    UINT flags = 0;  // MF_ state and type bits
    UINT id = 0;
    std::string text;
    HMENU sub = nullptr;  // owned sub-menu with MF_POPUP
};

struct Menu {
    std::vector<MenuItem> items;
};

std::mutex& MenuMutex();  // guards the table and every menu in it
// Must be called with MenuMutex() held; null for a destroyed or unknown handle.
Menu* FindMenuLocked(HMENU menu);
// The texts of a menu's items ("" for separators), for the modal record.
std::vector<std::string> MenuTexts(HMENU menu);
// Whether id names an enabled command anywhere in the menu.
bool MenuHasEnabledCommand(HMENU menu, UINT id);

}  // namespace win32::core
