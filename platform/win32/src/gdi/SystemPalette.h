#pragma once
// The 256-colour display's palette rules, shared by the palette calls and the
// bitmap bits of 8-bit bitmaps. All take the GDI lock's data as arguments.

#include <array>
#include <vector>

#include "win32/Palettes.h"

namespace win32::gdi {

constexpr int kReservedColors = 20;  // 10 at each end of the system palette

// The reserved colours at their system palette places.
const std::array<PALETTEENTRY, kReservedColors>& ReservedColors();
// The system palette before any palette is realised: the reserved colours, a
// 6 x 6 x 6 colour cube and greys.
std::array<PALETTEENTRY, 256> StartSystemPalette();
// The index of the entry nearest to color (RGB distance, the first of equals).
int NearestEntry(const PALETTEENTRY* entries, int count, COLORREF color);
constexpr COLORREF EntryColor(const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); }

}  // namespace win32::gdi
