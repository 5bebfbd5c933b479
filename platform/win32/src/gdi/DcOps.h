#pragma once
// Helpers shared by the GDI entry points; all must be called with the GDI lock held.

#include "DeviceFormat.h"
#include "GdiState.h"

namespace win32::gdi {

// SelectClipRgn: a copy of the region becomes the DC's clip (device units); null
// resets it. Returns the region type.
int SelectClipLocked(GdiState& gdi, Dc& dc, HRGN region);
// The type of the DC's effective clip: NULLREGION or SIMPLEREGION.
int ClipTypeLocked(GdiState& gdi, Dc& dc);
// A new DC of `target`, holding the default objects; its handle.
HDC CreateDcLocked(GdiState& gdi, DcTarget target, HWND hwnd);
// Brush handles may be COLOR_* + 1, as with FillRect.
HBRUSH ResolveBrush(GdiState& gdi, HBRUSH brush);
// The stock system-colour brush for COLOR_* index (made on first use); null if none.
HBRUSH SysColorBrushLocked(GdiState& gdi, int index);

// A palette-relative colour (PALETTEINDEX, PALETTERGB) as the plain colour it stands
// for in this DC; other colours lose their top byte.
COLORREF ResolvePaletteColor(const GdiState& gdi, const Dc& dc, COLORREF color, DeviceFormat display);

}  // namespace win32::gdi
