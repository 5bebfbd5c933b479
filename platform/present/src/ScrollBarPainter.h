#pragma once
// The standard scroll bars of a window in the classic look: raised arrow buttons,
// a dithered track and a raised thumb; grey arrows on a disabled bar.

#include "win32/Windows.h"

namespace present {

// dc's origin is the window's client top-left corner; draws nothing for a window
// without a shown bar.
void PaintScrollBars(HDC dc, HWND hwnd);

}  // namespace present
