#pragma once
// Turns plain PNG rows into the pixel bytes of a device-independent bitmap, and
// blends pixels with alpha over a background.
//
// Rows come as height rows of rowBytes bytes. Samples of 16 bits keep their most
// significant byte. Results replace the contents of out (its memory is reused):
// top-down rows without padding, BGR for 24-bit, BGRA for 32-bit pixels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace installer::ui {

struct RowLayout {
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t rowBytes = 0;  // bytes of one plain row
    int bitDepth = 8;          // bits per sample
};

// Colour type 6: red, green, blue, alpha.
void RgbaToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out);
// Colour type 4: grey, alpha.
void GreyAlphaToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out);
// Colour type 2: red, green, blue, to 24-bit pixels.
void RgbToBgr(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out);
// Colour type 2 with a colour key (tRNS: three 16-bit samples, at least 6
// bytes): alpha 0 where the pixel equals the key, else 255. 8-bit pixels
// compare with the low byte of each key sample, 16-bit pixels with all of it.
void ColorKeyToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::span<const std::uint8_t> colorKey,
                    std::vector<std::uint8_t>& out);
// Indices of 1, 2, 4 or 8 bits (16: the high byte) into palette (three bytes per
// entry) with alpha from transparency (255 beyond it). An index without a
// palette entry is transparent black.
void PaletteToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::span<const std::uint8_t> palette,
                   std::span<const std::uint8_t> transparency, std::vector<std::uint8_t>& out);

// BGRA image over BGR background of the same size, to BGR: alpha 255 keeps the
// image, 0 the background, else (image * A + background * (255 - A) + 255) / 256.
// BGRA in place becomes BGR: bgra.size() * 3 / 4 bytes.
void BlendWithBackground(std::vector<std::uint8_t>& bgra, std::span<const std::uint8_t> backgroundBgr);

}  // namespace installer::ui
