#pragma once
// Pixel access to the bitmap a picture box shows, at whatever depth the display has:
// the wizard's picture enlargement reads its source and target boxes with
// GetBitmapPixels and writes the target with SetBitmapPixels.
//
// Errors (installer::VbError, source prefix "DDBHelper"):
//   kInvalidBitsPerPixel  a depth other than 8, 15, 16, 24 or 32
//   kPaletteMatchFailed   MatchColorPalette could not resize the picture's palette

#include <cstdint>
#include <vector>

#include "forms/PictureBox.h"

namespace installer::ui {

constexpr long kObjectErrorBase = static_cast<std::int32_t>(0x80040000);
constexpr long kInvalidBitsPerPixel = kObjectErrorBase + 1001;  // 0x800403E9
constexpr long kPaletteMatchFailed = kObjectErrorBase + 1002;   // 0x800403EA

// One pixel: 0-255 per colour at 8, 24 and 32 bits; at 15 bits 0-31 each; at 16 bits
// blue and red 0-31, green 0-63.
struct PixelBGR {
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
};

// Height x Width pixels, row after row from the top.
struct PixelArray {
    int Width = 0;
    int Height = 0;
    std::vector<PixelBGR> Pixels;
    PixelBGR& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    [[nodiscard]] const PixelBGR& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The box's persistent image as pixels, and its depth: 8, 15 (5-5-5), 16 (5-6-5), 24
// or 32. At 16 bits the top-left pixel is briefly white to tell 5-5-5 from 5-6-5.
void GetBitmapPixels(forms::PictureBox& box, PixelArray& pixels, int& bitsPerPixel);
// Writes the pixels (values clamped to the depth's range) into the box's persistent
// image and refreshes the box; pixels beyond the array are written black.
void SetBitmapPixels(forms::PictureBox& box, int bitsPerPixel, const PixelArray& pixels);
// Makes the box picture's palette the system palette, so that 8-bit indices of its
// bitmap mean the same colours in both.
void MatchColorPalette(forms::PictureBox& box);

}  // namespace installer::ui
