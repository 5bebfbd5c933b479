#pragma once
// A window's frame in the classic look: borders, 3-D edges, the caption bar with its
// buttons, and the menu bar.

#include "win32/Windows.h"

namespace present {

// Paints the part of window (DC coordinates) outside client (DC coordinates).
void PaintNonClient(HDC dc, HWND hwnd, const RECT& window, const RECT& client);

}  // namespace present
