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

void Picture::Set(int x, int y, COLORREF color) {
    if (x >= 0 && y >= 0 && x < m_bitmap.width && y < m_bitmap.height)
        m_bitmap.pixels[static_cast<std::size_t>(y) * m_bitmap.width + x] = color;
}
