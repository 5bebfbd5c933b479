#pragma once
// Pixel rules shared by every drawing call. A shape is first rasterised into a Mask
// (which pixels it covers), then painted once through the mix mode, so that XOR
// drawing touches every covered pixel exactly once however the shape was built.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "win32/Canvas.h"
#include "win32/Gdi.h"

namespace win32::gdi {

// Where a DC draws: a canvas, the clip in canvas pixels (within the canvas), and
// whether the canvas is monochrome (colours become black or white).
struct Surface {
    Canvas* canvas = nullptr;
    RECT clip{};
    bool mono = false;
};

// What fills covered pixels: nothing, one colour, or a hatch (8 x 8, from the
// surface origin) whose gaps show the background colour when opaque.
struct Paint {
    enum class Kind : std::uint8_t { None, Solid, Hatch };
    Kind kind = Kind::None;
    COLORREF color = 0;
    int hatch = HS_HORIZONTAL;
    COLORREF background = RGB(255, 255, 255);
    bool opaque = false;
};

Paint SolidPaint(COLORREF color);

class Mask {
public:
    explicit Mask(const RECT& bounds);  // pixels outside bounds are ignored
    void Set(int x, int y) {
        if (Inside(x, y)) bits_[Index(x, y)] = 1;
    }
    void Span(int y, int x0, int x1);  // x0 inclusive, x1 exclusive
    [[nodiscard]] bool Test(int x, int y) const { return Inside(x, y) && bits_[Index(x, y)] != 0; }
    [[nodiscard]] const RECT& Bounds() const { return bounds_; }
    [[nodiscard]] bool Empty() const { return bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom; }

private:
    [[nodiscard]] bool Inside(int x, int y) const {
        return x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom;
    }
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y - bounds_.top) * width_ + (x - bounds_.left);
    }

    RECT bounds_;
    int width_;
    std::vector<std::uint8_t> bits_;
};

RECT Intersect(const RECT& a, const RECT& b);  // empty (all zero) if disjoint
RECT Normalized(int left, int top, int right, int bottom);
bool IsEmpty(const RECT& r);

COLORREF Mix(int rop2, COLORREF pen, COLORREF dest);  // any R2_* code
COLORREF ToMono(COLORREF color);                      // black or white by brightness
// Whether rop2's result ignores what is under the pen, so that painting a pixel
// twice leaves what painting it once does.
bool IgnoresDest(int rop2);

// Whether pixel (x, y) lies on a line of hatch style HS_*.
bool HatchHit(int hatch, int x, int y);

// Paints the mask's pixels with paint through rop2, inside surface.clip.
void ApplyMask(Surface& surface, const Mask& mask, const Paint& paint, int rop2);

// ---- Outlines ----
// Alternating on/off run lengths of a cosmetic pen style (empty: solid).
const std::vector<int>& DashPattern(int penStyle);
// Cuts segment a-b to rect (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(POINT& a, POINT& b, const RECT& rect);

// Steps the cosmetic line from a to b leaving out b (Bresenham), styled by PS_*:
// plot(x, y, dash) gets each pixel and whether the pen's dash (not a gap) covers it.
// A line longer than 2^16 pixels is first cut to a little outside `cut`, so that a
// wild coordinate costs no time and the left-out end point is never one inside.
template <class Plot>
void TraceLine(POINT a, POINT b, int penStyle, const RECT& cut, Plot&& plot) {
    constexpr int kLongLine = 1 << 16;
    if (std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) > kLongLine) {
        if (!ClipSegment(a, b, RECT{cut.left - 2, cut.top - 2, cut.right + 2, cut.bottom + 2})) return;
    }
    const std::vector<int>& pattern = DashPattern(penStyle);
    int period = 0;
    for (int run : pattern) period += run;
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    for (int step = 0; x != b.x || y != b.y; ++step) {
        bool dashOn = true;
        if (period > 0) {
            int phase = step % period;
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                if (phase < pattern[i]) {
                    dashOn = i % 2 == 0;
                    break;
                }
                phase -= pattern[i];
            }
        }
        plot(x, y, dashOn);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// TraceLine into masks: the pen's dashes go to `on`, the gaps to `off` (may be null).
void LineMask(Mask& on, Mask* off, POINT a, POINT b, int penStyle);
// Line of width > 1 centred on a-b with round ends.
void WideLineMask(Mask& mask, POINT a, POINT b, int width);

// ---- Filled areas, as one pixel span per row ----
// Ellipse inside [left, right) x [top, bottom).
void EllipseMask(Mask& mask, const RECT& box);
// Rectangle with corners rounded by an ellipse of the given size.
void RoundRectMask(Mask& mask, const RECT& box, int ellipseWidth, int ellipseHeight);
// Polygon by pixel centres, ALTERNATE (even-odd) or WINDING.
void PolygonMask(Mask& mask, const std::vector<POINT>& points, int fillMode);
// Pixels of `area` that have a 4-neighbour outside it: a closed 1-pixel outline.
void BoundaryMask(Mask& out, const Mask& area);
// Pixels of `outer` not in `inner`.
void SubtractMask(Mask& out, const Mask& outer, const Mask& inner);

}  // namespace win32::gdi
