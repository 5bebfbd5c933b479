/*
 * Turns unfiltered rows into bitmap byte order and, as a separate last step, flattens alpha onto a
 * background. One of the static makers fixes the format and the output size per pixel and does the
 * work that is the same for the whole image, such as the palette table. Convert then runs once per
 * row and changes nothing in the object. Rows and output are plain pointers with no bounds checks,
 * so the caller must size them to match the RowLayout given to the maker.
 */
#include "PngPixels.h"

#include <algorithm>

namespace installer::ui {
namespace {

// Converts each pixel of a row with `channels` samples of `step` bytes into
// `outBytes` bytes; convert(samples, out) gets the high bytes.
template <std::size_t channels, std::size_t step, std::size_t outBytes, typename Convert>
void ConvertRow(const std::uint8_t* in, std::size_t width, std::uint8_t* o, Convert convert) {
    for (std::size_t x = 0; x < width; ++x, in += channels * step, o += outBytes) convert(in, o);
}

// Picks the 8-bit or the 16-bit instance of a conversion.
template <std::size_t channels, std::size_t outBytes, typename Convert>
void ConvertRowByDepth(const std::uint8_t* in, const RowLayout& layout, std::uint8_t* o, Convert convert) {
    // Depths other than 16 are read as one byte per sample, so packed depths of 1, 2 or 4 bits
    // must not come this way; the palette format has its own loop for them.
    if (layout.bitDepth == 16) {
        ConvertRow<channels, 2, outBytes>(in, layout.width, o, [&](const std::uint8_t* s16, std::uint8_t* out) {
            std::uint8_t s[channels];
            // PNG samples are big-endian, so the high byte is the first of the two: 0x12 0x34
            // gives 0x12.
            for (std::size_t c = 0; c < channels; ++c) s[c] = s16[c * 2];
            convert(s, out);
        });
    } else {
        ConvertRow<channels, 1, outBytes>(in, layout.width, o, convert);
    }
}

}  // namespace

PixelRows::PixelRows(Format format, const RowLayout& layout, int outputBytes)
    : format_(format), layout_(layout), outputBytes_(outputBytes) {}

PixelRows PixelRows::RgbaToBgra(const RowLayout& layout) { return {Format::Rgba, layout, 4}; }
PixelRows PixelRows::GreyAlphaToBgra(const RowLayout& layout) { return {Format::GreyAlpha, layout, 4}; }
PixelRows PixelRows::RgbToBgr(const RowLayout& layout) { return {Format::Rgb, layout, 3}; }

PixelRows PixelRows::ColorKeyToBgra(const RowLayout& layout, std::span<const std::uint8_t> colorKey) {
    PixelRows rows(Format::ColorKey, layout, 4);
    // The six bytes stay in file order, red, green, blue with the high byte first, which is the
    // order Convert compares in. The span's size is not looked at here.
    std::copy_n(colorKey.begin(), 6, rows.key_);
    return rows;
}

PixelRows PixelRows::PaletteToBgra(const RowLayout& layout, std::span<const std::uint8_t> palette,
                                   std::span<const std::uint8_t> transparency) {
    PixelRows rows(Format::Palette, layout, 4);
    // Every index of the depth, looked up once: entries beyond the palette are
    // transparent black.
    rows.paletteTable_.assign(256 * 4, 0);
    // The division drops an incomplete last entry: 10 bytes give 3 entries. The cap keeps a longer
    // palette inside the table.
    const std::size_t entries = std::min<std::size_t>(palette.size() / 3, 256);
    for (std::size_t i = 0; i < entries; ++i) {
        std::uint8_t* e = &rows.paletteTable_[i * 4];
        e[0] = palette[i * 3 + 2];
        e[1] = palette[i * 3 + 1];
        e[2] = palette[i * 3];
        e[3] = i < transparency.size() ? transparency[i] : 255;
    }
    return rows;
}

void PixelRows::Convert(const std::uint8_t* in, std::uint8_t* o) const {
    switch (format_) {
        case Format::Rgba:
            ConvertRowByDepth<4, 4>(in, layout_, o, [](const std::uint8_t* s, std::uint8_t* out) {
                out[0] = s[2];
                out[1] = s[1];
                out[2] = s[0];
                out[3] = s[3];
            });
            return;
        case Format::GreyAlpha:
            ConvertRowByDepth<2, 4>(in, layout_, o, [](const std::uint8_t* s, std::uint8_t* out) {
                out[0] = out[1] = out[2] = s[0];
                out[3] = s[1];
            });
            return;
        case Format::Rgb:
            ConvertRowByDepth<3, 3>(in, layout_, o, [](const std::uint8_t* s, std::uint8_t* out) {
                out[0] = s[2];
                out[1] = s[1];
                out[2] = s[0];
            });
            return;
        case Format::ColorKey:
            // The 16-bit test needs both bytes of a sample, so this format cannot go through
            // ConvertRowByDepth, which drops the low byte before the conversion sees it.
            if (layout_.bitDepth == 16) {
                ConvertRow<3, 2, 4>(in, layout_.width, o, [&](const std::uint8_t* s, std::uint8_t* out) {
                    out[0] = s[4];
                    out[1] = s[2];
                    out[2] = s[0];
                    bool match = true;
                    for (int i = 0; i < 6; ++i) match = match && s[i] == key_[i];
                    out[3] = match ? 0 : 255;
                });
            } else {
                // The low bytes of three big-endian samples are at the odd positions.
                const std::uint8_t r = key_[1], g = key_[3], b = key_[5];
                ConvertRow<3, 1, 4>(in, layout_.width, o, [&](const std::uint8_t* s, std::uint8_t* out) {
                    out[0] = s[2];
                    out[1] = s[1];
                    out[2] = s[0];
                    out[3] = (s[0] == r && s[1] == g && s[2] == b) ? 0 : 255;
                });
            }
            return;
        case Format::Palette: {
            const int depth = layout_.bitDepth;
            for (std::size_t x = 0; x < layout_.width; ++x, o += 4) {
                std::size_t index = 0;
                if (depth >= 8) {
                    index = in[x * (depth / 8)];
                } else {
                    // Smaller indices are packed from the most significant bits.
                    const std::size_t bit = x * depth;
                    // For depth 2 and x = 5, bit is 10: byte 1, shifted right by 8 - 2 - 2 = 4 and
                    // masked with 3. An index cannot exceed 255 at any depth, so the 256-entry
                    // table needs no range test.
                    index = (in[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
                }
                std::copy_n(&paletteTable_[index * 4], 4, o);
            }
            return;
        }
    }
}

void BlendWithBackground(std::vector<std::uint8_t>& bgra, std::span<const std::uint8_t> backgroundBgr) {
    // The background must hold three bytes for each of these pixels; its size is not compared.
    const std::size_t pixels = bgra.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        // Forward in place: pixel i's three bytes land at or before its four.
        const std::uint8_t* image = &bgra[i * 4];
        const std::uint8_t* back = &backgroundBgr[i * 3];
        const unsigned a = image[3];
        // Gives the image's value at a = 255 and the background's at a = 0, with no
        // test per byte.
        const auto blend = [a](unsigned front, unsigned behind) {
            // With a = 128, front 200 and behind 100: (25600 + 12700 + 255) / 256 = 150. Adding
            // 255 before the division is what makes both ends exact.
            return static_cast<std::uint8_t>((front * a + behind * (255 - a) + 255) / 256);
        };
        // The three results are computed before any is stored, because the first pixels overlap
        // their own source: pixel 1 is read from bytes 4 to 7 and written to bytes 3 to 5.
        const std::uint8_t b = blend(image[0], back[0]);
        const std::uint8_t g = blend(image[1], back[1]);
        const std::uint8_t r = blend(image[2], back[2]);
        std::uint8_t* out = &bgra[i * 3];
        out[0] = b;
        out[1] = g;
        out[2] = r;
    }
    bgra.resize(pixels * 3);
}

}  // namespace installer::ui
