/*
 * Translates between the raw bits of a picture box's bitmap and an array of separate colour
 * values. GetBitmapPixels finds the depth, matches the palette at 8 bits and unpacks row by row;
 * SetBitmapPixels packs the same way back. The depth found when reading should be handed on to the
 * writing call, since GDI reports 16 bits for both 5-5-5 and 5-6-5.
 */
#include "installer/ui/modBi_Linear.h"

#include <algorithm>
#include <string>

#include "forms/DoEvents.h"
#include "installer/common/VbError.h"
#include "win32/Gdi.h"
#include "win32/Palettes.h"
#include "win32/Window.h"

namespace installer::ui {

namespace {

[[noreturn]] void InvalidDepth(int bitsPerPixel) {
    // Both directions name the reading routine, as the helper always did.
    throw VbError(kInvalidBitsPerPixel, "Invalid number of bits per pixel: " + std::to_string(bitsPerPixel),
                  "DDBHelper.GetBitmapPixels");
}

bool KnownDepth(int bitsPerPixel) {
    return bitsPerPixel == 8 || bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// Rows as the bitmap keeps them: padded to an even number of bytes.
std::size_t BytesPerRow(int width, int bitsPerPixel) {
    // 15 and 16 bits both take two bytes a pixel. Five pixels at 24 bits are 15 bytes, rounded up
    // to 16.
    const std::size_t pixelBytes = bitsPerPixel == 8 ? 1 : bitsPerPixel <= 16 ? 2 : bitsPerPixel / 8;
    return (static_cast<std::size_t>(width) * pixelBytes + 1) / 2 * 2;
}

// A null bitmap or a failed query gives all zeros; GetBitmapPixels then reports it as depth 0.
BITMAP Describe(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) info = BITMAP{};
    return info;
}

// Whether a 16-bit display keeps 5-6-5 pixels: white there sets the top bit.
bool SixBitGreen(forms::PictureBox& box) {
    const HDC dc = box.hDC();
    const COLORREF old = GetPixel(dc, 0, 0);
    // White is 0xFFFF in 5-6-5 but 0x7FFF in 5-5-5, so the top bit tells them apart. The old
    // colour is kept first and put back afterwards.
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    std::uint16_t first = 0;
    GetBitmapBits(box.Image(), sizeof first, &first);
    SetPixel(box.hDC(), 0, 0, old);
    return (first & 0x8000) != 0;
}

PixelBGR Unpack(const std::uint8_t* row, int x, int bitsPerPixel, const PALETTEENTRY* palette) {
    switch (bitsPerPixel) {
        case 8: {
            const PALETTEENTRY& e = palette[row[x]];
            return PixelBGR{e.peBlue, e.peGreen, e.peRed};
        }
        case 15:
        case 16: {
            // The low byte comes first. In 5-6-5, 0xF81F gives blue 31, green 0 and red 31; the
            // values are not scaled up to 255.
            const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
            if (bitsPerPixel == 15) {
                return PixelBGR{static_cast<std::uint8_t>(v & 31), static_cast<std::uint8_t>(v >> 5 & 31),
                                static_cast<std::uint8_t>(v >> 10 & 31)};
            }
            return PixelBGR{static_cast<std::uint8_t>(v & 31), static_cast<std::uint8_t>(v >> 5 & 63),
                            static_cast<std::uint8_t>(v >> 11 & 31)};
        }
        default: {
            const int bytes = bitsPerPixel / 8;
            // Blue is stored first; the fourth byte of a 32-bit pixel is ignored.
            return PixelBGR{row[bytes * x], row[bytes * x + 1], row[bytes * x + 2]};
        }
    }
}

void Pack(const PixelBGR& p, int bitsPerPixel, HPALETTE palette, std::uint8_t* row, int x) {
    switch (bitsPerPixel) {
        case 8:
            // A colour the palette lacks becomes its nearest entry.
            row[x] = static_cast<std::uint8_t>(GetNearestPaletteIndex(palette, PALETTERGB(p.Red, p.Green, p.Blue)));
            break;
        case 15:
        case 16: {
            // Without the limit a value would spill into its neighbour: blue 40 would add 1 to
            // green and leave 8. The factors 32, 1024 and 2048 shift by 5, 10 and 11 bits.
            const unsigned blue = std::min<unsigned>(p.Blue, 31);
            const unsigned red = std::min<unsigned>(p.Red, 31);
            const unsigned v = bitsPerPixel == 15 ? blue + std::min<unsigned>(p.Green, 31) * 32 + red * 1024
                                                  : blue + std::min<unsigned>(p.Green, 63) * 32 + red * 2048;
            row[2 * x] = static_cast<std::uint8_t>(v & 0xFF);
            row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            break;
        }
        default: {
            const int bytes = bitsPerPixel / 8;
            row[bytes * x] = p.Blue;
            row[bytes * x + 1] = p.Green;
            row[bytes * x + 2] = p.Red;
            if (bytes == 4) row[bytes * x + 3] = 0;
            break;
        }
    }
}

}  // namespace

void GetBitmapPixels(forms::PictureBox& box, PixelArray& pixels, int& bitsPerPixel) {
    HBITMAP image = box.Image();
    BITMAP info = Describe(image);
    bitsPerPixel = info.bmBitsPixel;
    if (bitsPerPixel == 16) {
        if (!SixBitGreen(box)) bitsPerPixel = 15;
        image = box.Image();  // with the top-left pixel back
        info = Describe(image);
    }
    // Checked after the 15 or 16 decision and before anything is allocated from the sizes.
    if (!KnownDepth(bitsPerPixel)) InvalidDepth(bitsPerPixel);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight);
    GetBitmapBits(image, static_cast<LONG>(bytes.size()), bytes.data());

    PALETTEENTRY palette[256] = {};
    if (bitsPerPixel == 8) {
        // Must come before the entries are read, because it rewrites the picture's palette.
        MatchColorPalette(box);
        GetPaletteEntries(box.Palette(), 0, 256, palette);
    }
    pixels.Width = info.bmWidth;
    pixels.Height = info.bmHeight;
    pixels.Pixels.assign(static_cast<std::size_t>(info.bmWidth) * info.bmHeight, PixelBGR{});
    for (int y = 0; y < info.bmHeight; ++y) {
        // Steps by the bitmap's own row size, which includes the padding.
        const std::uint8_t* row = bytes.data() + static_cast<std::size_t>(info.bmWidthBytes) * y;
        for (int x = 0; x < info.bmWidth; ++x) pixels.At(x, y) = Unpack(row, x, bitsPerPixel, palette);
    }
}

void SetBitmapPixels(forms::PictureBox& box, int bitsPerPixel, const PixelArray& pixels) {
    // The depth comes from the caller and sets both row size and packing; the bitmap's own depth
    // is not consulted.
    if (!KnownDepth(bitsPerPixel)) InvalidDepth(bitsPerPixel);
    const HBITMAP bitmap = box.Image();
    const BITMAP info = Describe(bitmap);
    const std::size_t stride = BytesPerRow(info.bmWidth, bitsPerPixel);
    std::vector<std::uint8_t> bytes(stride * info.bmHeight, 0);
    const HPALETTE palette = bitsPerPixel == 8 ? box.Palette() : nullptr;
    const PixelBGR black{};
    for (int y = 0; y < info.bmHeight; ++y) {
        std::uint8_t* row = bytes.data() + stride * y;
        for (int x = 0; x < info.bmWidth; ++x) {
            // A smaller array leaves a black margin at the right and bottom; a larger one is cut
            // to the bitmap.
            const bool inside = x < pixels.Width && y < pixels.Height;
            Pack(inside ? pixels.At(x, y) : black, bitsPerPixel, palette, row, x);
        }
    }
    SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data());
    // SetBitmapBits changes the bitmap without repainting the window, hence the refresh.
    box.Refresh();
}

void MatchColorPalette(forms::PictureBox& box) {
    // Windows favours the foreground window when it realizes palettes, so the box is raised first.
    // DoEvents then lets the resulting messages run before the system palette is read.
    BringWindowToTop(box.hWnd());
    const HPALETTE palette = box.Palette();
    const HDC first = box.hDC();
    SelectPalette(first, palette, FALSE);
    RealizePalette(first);
    forms::DoEvents();

    const HDC screen = box.hDC();  // a fresh one: the events may have taken the first
    const int size = GetDeviceCaps(screen, SIZEPALETTE);
    const int reserved = GetDeviceCaps(screen, NUMRESERVED);
    std::vector<PALETTEENTRY> system(static_cast<std::size_t>(std::max(size, 0)));
    GetSystemPaletteEntries(screen, 0, static_cast<UINT>(system.size()), system.data());
    // The palette needs room for all system entries before they are copied in.
    if (!ResizePalette(palette, static_cast<UINT>(std::max(size, 0)))) {
        throw VbError(kPaletteMatchFailed, "Error matching bitmap palette", "DDBHelper.MatchColorPalette");
    }
    // The reserved system colours sit half at each end: with 256 entries and 20 reserved, 10 to
    // 245 are marked. PC_NOCOLLAPSE gives them slots of their own instead of merging them with
    // equal colours.
    for (int i = reserved / 2; i < size - reserved / 2; ++i)
        system[static_cast<std::size_t>(i)].peFlags = PC_NOCOLLAPSE;
    SetPaletteEntries(palette, 0, static_cast<UINT>(system.size()), system.data());
    // Selected and realized again so that the new entries take effect.
    SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
}

}  // namespace installer::ui
