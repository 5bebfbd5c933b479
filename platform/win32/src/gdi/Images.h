#pragma once
// Shared by the bitmap and icon entry points.

#include "GdiState.h"

namespace win32::gdi {

// A plain (not DIB section) bitmap of these pixels; must be called with the lock held.
HBITMAP AddBitmapLocked(GdiState& gdi, Canvas pixels, bool mono);
// The picture resized to width x height by nearest pixel (unchanged for 0 sizes).
Canvas Scaled(const Canvas& picture, int width, int height);
// LoadImage(IMAGE_ICON): a registered icon or a system one, at cx x cy (0: natural).
HICON LoadIconImage(LPCSTR name, int cx, int cy);

}  // namespace win32::gdi
