#include "velquin/resources/Picture.h"

#include <algorithm>
#include <cstdlib>

Picture::Picture(int id, int width, int height, COLORREF background) {
    m_bitmap.id = id;
    m_bitmap.width = width;
    m_bitmap.height = height;
    m_bitmap.pixels.assign(static_cast<std::size_t>(width) * height, background);
}

Picture& Picture::Fill(int x, int y, int cx, int cy, COLORREF color) {
    for (int row = y; row < y + cy; ++row)
        for (int col = x; col < x + cx; ++col) Set(col, row, color);
    return *this;
}

Picture& Picture::Frame(int x, int y, int cx, int cy, COLORREF color) {
    Fill(x, y, cx, 1, color).Fill(x, y + cy - 1, cx, 1, color);
    return Fill(x, y, 1, cy, color).Fill(x + cx - 1, y, 1, cy, color);
}

Picture& Picture::Disc(int radius, COLORREF color, bool fill) {
    const int cx = m_bitmap.width / 2;
    const int cy = m_bitmap.height / 2;
    for (int row = 0; row < m_bitmap.height; ++row)
        for (int col = 0; col < m_bitmap.width; ++col) {
            const int d2 = (col - cx) * (col - cx) + (row - cy) * (row - cy);
            const bool onRing = d2 <= radius * radius && d2 >= (radius - 1) * (radius - 1);
            if (onRing || (fill && d2 < radius * radius)) Set(col, row, color);
        }
    return *this;
}

Picture& Picture::Arrow(int x0, int x1, int y, COLORREF color) {
    Fill(std::min(x0, x1), y - 1, std::abs(x1 - x0), 3, color);
    const int step = x1 > x0 ? -1 : 1;
    for (int i = 0; i < 6; ++i) Fill(x1 + step * i, y - 6 + i, 1, 13 - 2 * i, color);
    return *this;
}

namespace {

// Rows of the letters the program's pictures spell, top first, bit 4 the left column.
struct Glyph {
    char letter;
    unsigned char rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

}  // namespace

Picture& Picture::Letters(int x, int y, int scale, std::string_view text, COLORREF color) {
    for (char letter : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.letter != letter) continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row] & (0x10 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, color);
        }
        x += 6 * scale;
    }
    return *this;
}

void Picture::Set(int x, int y, COLORREF color) {
    if (x >= 0 && y >= 0 && x < m_bitmap.width && y < m_bitmap.height)
        m_bitmap.pixels[static_cast<std::size_t>(y) * m_bitmap.width + x] = color;
}
