#pragma once
// Turns plain PNG rows into the pixel bytes of a device-independent bitmap, one
// row at a time, and blends pixels with alpha over a background.
//
// Samples of 16 bits keep their most significant byte. Output rows are BGR for
// 24-bit, BGRA for 32-bit pixels, without padding.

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

// Converts rows of one colour format; out receives width pixels per row.
class PixelRows {
public:
    // Colour type 6: red, green, blue, alpha.
    static PixelRows RgbaToBgra(const RowLayout& layout);
    // Colour type 4: grey, alpha.
    static PixelRows GreyAlphaToBgra(const RowLayout& layout);
    // Colour type 2: red, green, blue, to 24-bit pixels.
    static PixelRows RgbToBgr(const RowLayout& layout);
    // Colour type 2 with a colour key (tRNS: three 16-bit samples, at least 6
    // bytes): alpha 0 where the pixel equals the key, else 255. 8-bit pixels
    // compare with the low byte of each key sample, 16-bit pixels with all of it.
    static PixelRows ColorKeyToBgra(const RowLayout& layout, std::span<const std::uint8_t> colorKey);
    // Indices of 1, 2, 4 or 8 bits (16: the high byte) into palette (three bytes
    // per entry) with alpha from transparency (255 beyond it). An index without
    // a palette entry is transparent black.
    static PixelRows PaletteToBgra(const RowLayout& layout, std::span<const std::uint8_t> palette,
                                   std::span<const std::uint8_t> transparency);

    [[nodiscard]] int OutputBytesPerPixel() const { return outputBytes_; }
    void Convert(const std::uint8_t* row, std::uint8_t* out) const;

private:
    enum class Format { Rgba, GreyAlpha, Rgb, ColorKey, Palette };
    PixelRows(Format format, const RowLayout& layout, int outputBytes);

    Format format_;
    RowLayout layout_;
    int outputBytes_;
    std::uint8_t key_[6] = {};                // ColorKey
    std::vector<std::uint8_t> paletteTable_;  // Palette: BGRA for every index of the depth
};

// BGRA image over BGR background of the same size, to BGR: alpha 255 keeps the
// image, 0 the background, else (image * A + background * (255 - A) + 255) / 256.
// BGRA in place becomes BGR: bgra.size() * 3 / 4 bytes.
void BlendWithBackground(std::vector<std::uint8_t>& bgra, std::span<const std::uint8_t> backgroundBgr);

}  // namespace installer::ui
