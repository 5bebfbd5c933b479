/*
 * Turns bitmap headers into a checked DibLayout and uses it to move pixels between DIB memory and
 * top-down canvases. ParseDib reads the header and palette and leaves the size and depth checks to
 * MakeDibLayout; DecodeDib and EncodeDib then rely on the layout without checking again. The
 * caller must supply stride x height bytes of pixel memory. A layout straight from MakeDibLayout
 * has no palette, so DibPixel can use it only at 24 and 32 bpp.
 */
#include "Dib.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "pictures/PictureDecoders.h"
#include "win32/HostFiles.h"

namespace win32::gdi {

// The product is taken in 64 bits, since 65536 x 65536 would overflow int. 8192 x 8192 is exactly
// the limit and passes.
bool SaneBitmapSize(int width, int height) {
    return width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= (std::int64_t{64} << 20);
}

std::optional<DibLayout> MakeDibLayout(int width, int height, int bitCount, bool topDown) {
    if (!SaneBitmapSize(width, height)) return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return std::nullopt;
    // Refuse images whose memory would not fit comfortably (and sizes that overflow).
    constexpr std::int64_t kMaxBytes = std::int64_t{1} << 30;
    // Rounds each row up to 4 bytes: 3 pixels at 24 bpp are 72 bits, and (72 + 31) / 32 * 4 = 12
    // bytes.
    const std::int64_t stride = ((static_cast<std::int64_t>(width) * bitCount + 31) / 32) * 4;
    if (stride * height > kMaxBytes || static_cast<std::int64_t>(width) * height > kMaxBytes / 4) return std::nullopt;
    DibLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.topDown = topDown;
    layout.stride = static_cast<std::size_t>(stride);
    return layout;
}

std::optional<DibLayout> ParseDib(const BITMAPINFO* info, UINT usage) {
    if (!info || usage != DIB_RGB_COLORS) return std::nullopt;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || h.biPlanes != 1) return std::nullopt;
    // The lowest LONG has no positive counterpart, so std::abs below would overflow on it.
    if (h.biHeight == std::numeric_limits<LONG>::min()) return std::nullopt;
    auto layout = MakeDibLayout(h.biWidth, std::abs(h.biHeight), h.biBitCount, h.biHeight < 0);
    if (!layout) return std::nullopt;
    if (h.biBitCount <= 8) {
        const DWORD full = 1u << h.biBitCount;
        // A zero colour count means a full table: 2, 16 or 256 entries.
        const DWORD used = h.biClrUsed == 0 ? full : h.biClrUsed;
        if (used > full) return std::nullopt;
        // The palette starts biSize bytes in, not at a fixed offset, so longer headers work too.
        const auto* colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(info) + h.biSize);
        for (DWORD i = 0; i < used; ++i)
            layout->palette.push_back(RGB(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue));
        // Missing entries are filled with black so that every index a pixel can hold is in range:
        // 3 colours at 4 bpp still give 16 entries.
        layout->palette.resize(full, RGB(0, 0, 0));
    }
    return layout;
}

COLORREF DibPixel(const DibLayout& layout, const std::uint8_t* row, int x) {
    switch (layout.bitCount) {
        case 1: return layout.palette[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4: return layout.palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
        case 8: return layout.palette[row[x]];
        case 24: return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        default: return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    }
}

Canvas DecodeDib(const DibLayout& layout, const std::uint8_t* bits) {
    Canvas canvas(layout.width, layout.height);
    for (int scan = 0; scan < layout.height; ++scan) {
        const std::uint8_t* row = bits + static_cast<std::size_t>(scan) * layout.stride;
        // In a bottom-up DIB of 3 rows, scan 0 lands in canvas row 2.
        COLORREF* out = canvas.Row(ImageRow(layout, scan));
        for (int x = 0; x < layout.width; ++x) out[x] = DibPixel(layout, row, x);
    }
    return canvas;
}

// Only colour bytes are written, plus a zero fourth byte at 32 bpp; the padding at the end of 24
// bpp rows keeps its old contents.
void EncodeDib(const DibLayout& layout, const Canvas& pixels, std::uint8_t* bits) {
    const int bytes = layout.bitCount / 8;
    for (int scan = 0; scan < layout.height; ++scan) {
        std::uint8_t* row = bits + static_cast<std::size_t>(scan) * layout.stride;
        const COLORREF* in = pixels.Row(ImageRow(layout, scan));
        for (int x = 0; x < layout.width; ++x) {
            row[x * bytes] = GetBValue(in[x]);
            row[x * bytes + 1] = GetGValue(in[x]);
            row[x * bytes + 2] = GetRValue(in[x]);
            if (bytes == 4) row[x * bytes + 3] = 0;
        }
    }
}

std::optional<Canvas> ReadBmpFile(const char* path) {
    if (!path) return std::nullopt;
    const auto data = ReadHostFile(path);
    if (!data) return std::nullopt;
    return DecodeBmp(reinterpret_cast<const std::uint8_t*>(data->data()), data->size());
}

}  // namespace win32::gdi
