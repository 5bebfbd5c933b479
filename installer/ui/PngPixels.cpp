#include "PngPixels.h"

namespace installer::ui {
namespace {

// Converts each pixel of a row format with `channels` samples of `step` bytes
// into `outBytes` bytes; convert(samples, out) gets the high bytes.
template <std::size_t channels, std::size_t step, std::size_t outBytes, typename Convert>
void ConvertPixels(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out,
                   Convert convert) {
    out.resize(layout.width * layout.height * outBytes);
    std::uint8_t* o = out.data();
    for (std::size_t y = 0; y < layout.height; ++y) {
        const std::uint8_t* in = rows.data() + y * layout.rowBytes;
        for (std::size_t x = 0; x < layout.width; ++x, in += channels * step, o += outBytes) {
            convert(in, o);
        }
    }
}

// Picks the 8-bit or the 16-bit instance of a conversion.
template <std::size_t channels, std::size_t outBytes, typename Convert>
void ConvertByDepth(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out,
                    Convert convert) {
    if (layout.bitDepth == 16) {
        ConvertPixels<channels, 2, outBytes>(rows, layout, out, [&](const std::uint8_t* in, std::uint8_t* o) {
            std::uint8_t s[channels];
            for (std::size_t c = 0; c < channels; ++c) s[c] = in[c * 2];
            convert(s, o);
        });
    } else {
        ConvertPixels<channels, 1, outBytes>(rows, layout, out, convert);
    }
}

}  // namespace

void RgbaToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out) {
    ConvertByDepth<4, 4>(rows, layout, out, [](const std::uint8_t* s, std::uint8_t* o) {
        o[0] = s[2];
        o[1] = s[1];
        o[2] = s[0];
        o[3] = s[3];
    });
}

void GreyAlphaToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out) {
    ConvertByDepth<2, 4>(rows, layout, out, [](const std::uint8_t* s, std::uint8_t* o) {
        o[0] = o[1] = o[2] = s[0];
        o[3] = s[1];
    });
}

void RgbToBgr(std::span<const std::uint8_t> rows, const RowLayout& layout, std::vector<std::uint8_t>& out) {
    ConvertByDepth<3, 3>(rows, layout, out, [](const std::uint8_t* s, std::uint8_t* o) {
        o[0] = s[2];
        o[1] = s[1];
        o[2] = s[0];
    });
}

void ColorKeyToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::span<const std::uint8_t> colorKey,
                    std::vector<std::uint8_t>& out) {
    if (layout.bitDepth == 16) {
        ConvertPixels<3, 2, 4>(rows, layout, out, [&](const std::uint8_t* in, std::uint8_t* o) {
            o[0] = in[4];
            o[1] = in[2];
            o[2] = in[0];
            bool match = true;
            for (int i = 0; i < 6; ++i) match = match && in[i] == colorKey[i];
            o[3] = match ? 0 : 255;
        });
    } else {
        const std::uint8_t r = colorKey[1], g = colorKey[3], b = colorKey[5];
        ConvertPixels<3, 1, 4>(rows, layout, out, [&](const std::uint8_t* in, std::uint8_t* o) {
            o[0] = in[2];
            o[1] = in[1];
            o[2] = in[0];
            o[3] = (in[0] == r && in[1] == g && in[2] == b) ? 0 : 255;
        });
    }
}

void PaletteToBgra(std::span<const std::uint8_t> rows, const RowLayout& layout, std::span<const std::uint8_t> palette,
                   std::span<const std::uint8_t> transparency, std::vector<std::uint8_t>& out) {
    // Every index of the depth, looked up once: entries beyond the palette are
    // transparent black.
    std::uint8_t table[256][4] = {};
    const std::size_t entries = palette.size() / 3;
    for (std::size_t i = 0; i < entries && i < 256; ++i) {
        table[i][0] = palette[i * 3 + 2];
        table[i][1] = palette[i * 3 + 1];
        table[i][2] = palette[i * 3];
        table[i][3] = i < transparency.size() ? transparency[i] : 255;
    }
    out.resize(layout.width * layout.height * 4);
    std::uint8_t* o = out.data();
    const int depth = layout.bitDepth;
    for (std::size_t y = 0; y < layout.height; ++y) {
        const std::uint8_t* in = rows.data() + y * layout.rowBytes;
        for (std::size_t x = 0; x < layout.width; ++x, o += 4) {
            std::size_t index = 0;
            if (depth >= 8) {
                index = in[x * (depth / 8)];
            } else {
                // Smaller indices are packed from the most significant bits.
                const std::size_t bit = x * depth;
                index = (in[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
            }
            for (int c = 0; c < 4; ++c) o[c] = table[index][c];
        }
    }
}

void BlendWithBackground(std::vector<std::uint8_t>& bgra, std::span<const std::uint8_t> backgroundBgr) {
    const std::size_t pixels = bgra.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        // Forward in place: pixel i's three bytes land at or before its four.
        const std::uint8_t* image = &bgra[i * 4];
        const std::uint8_t* back = &backgroundBgr[i * 3];
        const unsigned a = image[3];
        std::uint8_t v[3];
        for (int c = 0; c < 3; ++c) {
            if (a == 255) {
                v[c] = image[c];
            } else if (a == 0) {
                v[c] = back[c];
            } else {
                v[c] = static_cast<std::uint8_t>((image[c] * a + back[c] * (255 - a) + 255) / 256);
            }
        }
        for (int c = 0; c < 3; ++c) bgra[i * 3 + c] = v[c];
    }
    bgra.resize(pixels * 3);
}

}  // namespace installer::ui
