#pragma once
// The frame arithmetic shared by the window functions: the non-client insets a style
// gives, and a window's client origin in screen coordinates.

#include "Core.h"

namespace win32::core {

// Thickness of the frame, caption and menu bar on each side of the client area.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu);

// Must be called with the core mutex held.
RECT ClientRectLocked(const WindowObject& w);     // (0, 0, width, height)
POINT ClientOriginLocked(const WindowObject& w);  // screen coordinates
POINT WindowOriginLocked(const WindowObject& w);  // screen coordinates

}  // namespace win32::core
