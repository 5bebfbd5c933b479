/*
 * Records drawing calls as a list of steps and turns them into pixels only on demand. Fill and
 * Disc append the steps; Frame, Arrow and Letters are composed of Fill calls. DrawPlan replays the
 * list over the background in the order of the calls, so later steps cover earlier ones. Take
 * draws at once, while Register hands over a copy of the plan to be drawn later.
 */
#include "velquin/resources/Picture.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<COLORREF> DrawPlan(const Picture::Plan& plan) {
    std::vector<COLORREF> pixels(static_cast<std::size_t>(plan.width) * plan.height, plan.background);
    // All drawing goes through this bounds check, which is what clips shapes that reach past the
    // image.
    const auto set = [&](int x, int y, COLORREF color) {
        if (x >= 0 && y >= 0 && x < plan.width && y < plan.height)
            pixels[static_cast<std::size_t>(y) * plan.width + x] = color;
    };
    for (const Picture::Step& step : plan.steps) {
        if (!step.disc) {
            for (int row = step.y; row < step.y + step.cy; ++row)
                for (int col = step.x; col < step.x + step.cx; ++col) set(col, row, step.color);
            continue;
        }
        const int radius = step.cx;
        // Integer division puts the centre of an even-sized picture right of and below the middle:
        // 48 pixels give 24, with 24 columns before it and 23 after.
        const int cx = plan.width / 2;
        const int cy = plan.height / 2;
        for (int row = 0; row < plan.height; ++row)
            for (int col = 0; col < plan.width; ++col) {
                const int d2 = (col - cx) * (col - cx) + (row - cy) * (row - cy);
                // Squared distances avoid square roots. For radius 5 the ring takes values from 16
                // to 25, and a filled disc adds those below 16. Radius 0 draws nothing.
                const bool onRing = d2 <= radius * radius && d2 >= (radius - 1) * (radius - 1);
                if (onRing || (step.fill && d2 < radius * radius)) set(col, row, step.color);
            }
    }
    return pixels;
}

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

Picture::Picture(int id, int width, int height, COLORREF background)
    : m_id(id), m_plan{width, height, background, {}} {}

Picture& Picture::Fill(int x, int y, int cx, int cy, COLORREF color) {
    m_plan.steps.push_back({false, x, y, cx, cy, color, true});
    return *this;
}

Picture& Picture::Frame(int x, int y, int cx, int cy, COLORREF color) {
    // The edges lie inside the rectangle: for 2, 1, 13, 13 the bottom row is y = 13 and the right
    // column x = 14.
    Fill(x, y, cx, 1, color).Fill(x, y + cy - 1, cx, 1, color);
    return Fill(x, y, 1, cy, color).Fill(x + cx - 1, y, 1, cy, color);
}

Picture& Picture::Disc(int radius, COLORREF color, bool fill) {
    // A disc keeps its radius in cx; the zeros are unused, as DrawPlan takes the centre from the
    // picture's size.
    m_plan.steps.push_back({true, 0, 0, radius, 0, color, fill});
    return *this;
}

Picture& Picture::Arrow(int x0, int x1, int y, COLORREF color) {
    // min and abs let the shaft run either way: from 20 to 5 it covers columns 5 to 19.
    Fill(std::min(x0, x1), y - 1, std::abs(x1 - x0), 3, color);
    const int step = x1 > x0 ? -1 : 1;
    for (int i = 0; i < 6; ++i) Fill(x1 + step * i, y - 6 + i, 1, 13 - 2 * i, color);
    return *this;
}

Picture& Picture::Letters(int x, int y, int scale, std::string_view text, COLORREF color) {
    for (char letter : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.letter != letter) continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row] & (0x10 >> col)) Fill(x + col * scale, y + row * scale, scale, scale, color);
        }
        // Five columns plus one blank: at scale 4 each letter advances 24 pixels. This stands
        // outside the glyph search, so an unknown letter takes the same space.
        x += 6 * scale;
    }
    return *this;
}

win32::BitmapResource Picture::Take() const { return {m_id, m_plan.width, m_plan.height, DrawPlan(m_plan)}; }

void Picture::Register() const {
    // The lambda holds its own copy of the plan, since the Picture may be gone by the time the
    // bitmap is first read.
    win32::RegisterBitmap(m_id, m_plan.width, m_plan.height, [plan = m_plan] { return DrawPlan(plan); });
}
