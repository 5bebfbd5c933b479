#pragma once
// The standard scroll bars of a window in the classic look: raised arrow buttons,
// a dithered track and a raised thumb; grey arrows on a disabled bar.

#include "ScrollBarGeometry.h"
#include "win32/Windows.h"

namespace present {

// One bar in rect (DC coordinates), showing range; grey arrows and no thumb when
// not enabled.
void PaintScrollBar(HDC dc, const RECT& rect, bool vertical, const ScrollRange& range, bool enabled);

// dc's origin is the window's client top-left corner; draws nothing for a window
// without a shown bar.
void PaintScrollBars(HDC dc, HWND hwnd);

}  // namespace present
