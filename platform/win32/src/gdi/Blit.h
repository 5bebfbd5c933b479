#pragma once
// Copying pixels between canvases through a raster operation, stretching by
// nearest pixel. Sizes may be negative: a source and destination of opposite signs
// mirror the picture, as StretchBlt does.

#include <optional>

#include "Raster.h"

namespace win32::gdi {

// The colour of ternary raster operation `rop` (its truth-table byte) for pattern
// p, source s and destination d.
COLORREF Rop3(DWORD rop, COLORREF p, COLORREF s, COLORREF d);
// Whether rop reads the source / the pattern.
bool RopUsesSource(DWORD rop);

struct BlitSource {
    const Canvas* canvas = nullptr;  // null: the operation uses no source
    bool mono = false;
    COLORREF bkColor = RGB(255, 255, 255);  // source pixels of this colour become white in a mono copy
    int x = 0, y = 0, width = 0, height = 0;
};

struct BlitDest {
    int x = 0, y = 0, width = 0, height = 0;  // canvas pixels
    COLORREF textColor = RGB(0, 0, 0);        // what black of a mono source becomes
    COLORREF bkColor = RGB(255, 255, 255);    // what white of a mono source becomes
};

// Copies into surface (inside its clip). Source pixels off the source canvas
// leave their destination alone. With `transparent`, source pixels of that colour
// are skipped (TransparentBlt).
void Blit(Surface& surface, const BlitDest& dest, const BlitSource& source, DWORD rop, const Paint& pattern,
          std::optional<COLORREF> transparent = std::nullopt);

}  // namespace win32::gdi
