#pragma once
// Drawing window trees of the Windows stand-in into pixels.
//
// A window is drawn with its frame (borders, caption, menu bar), its client area and
// all visible descendants, bottom of the z-order first. Built-in controls are drawn
// from their state in the classic Windows look; the parent is asked for colours
// through WM_CTLCOLOR* and custom draw as Win32 does. Any other window (and owner-
// drawn controls) shows what the program painted itself (win32::WindowCanvas) over
// its class background. Open combo lists are drawn last, over everything.
//
// Call on the thread that owns the windows: drawing sends them messages.

#include "win32/Canvas.h"
#include "win32/Windows.h"

namespace present {

// The whole window at its natural size (GetWindowRect); empty for a bad window.
win32::Canvas RenderWindow(HWND hwnd);

// Draws the window into dc with the window's top-left corner at dc's (0, 0); with
// clip (dc coordinates), only what lies inside it.
void RenderWindowInto(HDC dc, HWND hwnd, const RECT* clip = nullptr);

}  // namespace present
