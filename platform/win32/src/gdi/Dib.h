#pragma once
// Device-independent bitmaps: the memory layout that BITMAPINFO describes (rows
// padded to 4 bytes, bottom-up unless the height is negative, blue-green-red byte
// order), read into and written from canvases.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win32/Canvas.h"
#include "win32/Gdi.h"

namespace win32::gdi {

struct DibLayout {
    int width = 0;
    int height = 0;  // rows, always positive
    int bitCount = 0;
    bool topDown = false;
    std::size_t stride = 0;         // bytes per row
    std::vector<COLORREF> palette;  // for 1, 4 and 8 bpp
};

// Whether a bitmap of that size may be made (positive, at most 64 M pixels).
bool SaneBitmapSize(int width, int height);

// Checks the header (BI_RGB; 1, 4, 8, 24, 32 bpp; sizes that fit in memory). Palette
// indices with DIB_PAL_COLORS are not supported.
std::optional<DibLayout> ParseDib(const BITMAPINFO* info, UINT usage);
std::optional<DibLayout> MakeDibLayout(int width, int height, int bitCount, bool topDown);

// Colour of pixel x of a row's bytes.
COLORREF DibPixel(const DibLayout& layout, const std::uint8_t* row, int x);
// Row `scan` (0 = first in memory) is image row ImageRow(scan) counted from the top.
inline int ImageRow(const DibLayout& layout, int scan) { return layout.topDown ? scan : layout.height - 1 - scan; }

// All rows of the DIB as a top-down canvas.
Canvas DecodeDib(const DibLayout& layout, const std::uint8_t* bits);
// Writes pixels (top-down canvas of the same size) into 24 or 32 bpp memory.
void EncodeDib(const DibLayout& layout, const Canvas& pixels, std::uint8_t* bits);

// A .bmp file (BITMAPFILEHEADER + BITMAPINFOHEADER, uncompressed) as a top-down
// canvas; none for a missing, truncated or unsupported file.
std::optional<Canvas> ReadBmpFile(const char* path);

}  // namespace win32::gdi
