#include "PngRows.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace installer::ui {
namespace {

// The same choice as PaethPredictor, without branches.
inline std::uint8_t Paeth(int left, int above, int upperLeft) {
    const int pa = std::abs(above - upperLeft);
    const int pb = std::abs(left - upperLeft);
    const int pc = std::abs(left + above - 2 * upperLeft);
    const int near = pb < pa ? above : left;
    return static_cast<std::uint8_t>(pc < (pb < pa ? pb : pa) ? upperLeft : near);
}

// Paeth for d bytes per pixel known at compile time: the d bytes of a pixel
// are independent, so they go together.
template <std::size_t d>
void PaethPixels(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n) {
    for (std::size_t i = d; i + d <= n; i += d) {
        std::uint8_t px[d];
        for (std::size_t c = 0; c < d; ++c) {
            px[c] = static_cast<std::uint8_t>(in[i + c] + Paeth(out[i + c - d], above[i + c], above[i + c - d]));
        }
        for (std::size_t c = 0; c < d; ++c) out[i + c] = px[c];
    }
}

void PaethRow(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n, std::size_t d) {
    switch (d) {
        case 3: PaethPixels<3>(in, out, above, n); return;
        case 4: PaethPixels<4>(in, out, above, n); return;
        case 8: PaethPixels<8>(in, out, above, n); return;
        default:
            for (std::size_t i = d; i < n; ++i) {
                out[i] = static_cast<std::uint8_t>(in[i] + Paeth(out[i - d], above[i], above[i - d]));
            }
            return;
    }
}

enum class RowFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// out may lie below in by at least one byte per byte written (the rows move
// down as their filter bytes go), so every loop runs left to right.
void UnfilterRow(RowFilter filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n,
                 std::size_t d) {
    const std::size_t head = d < n ? d : n;
    switch (filter) {
        case RowFilter::Sub:
            std::memmove(out, in, head);
            for (std::size_t i = d; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + out[i - d]);
            return;
        case RowFilter::Up:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
            return;
        case RowFilter::Average:
            for (std::size_t i = 0; i < head; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (above[i] >> 1));
            for (std::size_t i = d; i < n; ++i) {
                out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - d] + above[i]) >> 1));
            }
            return;
        case RowFilter::Paeth:
            for (std::size_t i = 0; i < head; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
            PaethRow(in, out, above, n, d);
            return;
        default: std::memmove(out, in, n); return;
    }
}

}  // namespace

std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t above, std::uint8_t upperLeft) {
    const int p = left + above - upperLeft;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - above);
    const int pc = std::abs(p - upperLeft);
    if (pa <= pb && pa <= pc) return left;
    if (pb <= pc) return above;
    return upperLeft;
}

void UnfilterRows(std::span<std::uint8_t> data, std::size_t rowBytes, std::size_t height, std::size_t distance) {
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* above = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = data.data() + y * (rowBytes + 1);
        std::uint8_t* out = data.data() + y * rowBytes;
        UnfilterRow(static_cast<RowFilter>(in[0]), in + 1, out, above, rowBytes, distance);
        above = out;
    }
}

}  // namespace installer::ui
