#pragma once
// The test driver's access to the input tables.

#include <optional>
#include <vector>

#include "win32/Types.h"

namespace win32::core {

struct HotKeyTarget {
    HWND hwnd;
    int id;
    DWORD thread;
};

void SetKeyDown(int vk, bool down);
void ClearKeyState();
std::optional<HotKeyTarget> FindHotKey(UINT vk, UINT modifiers);
std::vector<UINT> TakeBeeps(bool clear);
// The cursor is now at screen: windows tracked for leaving that it is no longer over
// get WM_MOUSELEAVE.
void CursorMoved(POINT screen);

}  // namespace win32::core
