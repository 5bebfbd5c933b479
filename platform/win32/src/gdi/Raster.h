#pragma once
// Pixel rules shared by every drawing call. A shape is first rasterised into a Mask
// (which pixels it covers), then painted once through the mix mode, so that XOR
// drawing touches every covered pixel exactly once however the shape was built.

#include <cstdint>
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
    void Set(int x, int y);
    void Span(int y, int x0, int x1);  // x0 inclusive, x1 exclusive
    bool Test(int x, int y) const;
    const RECT& Bounds() const { return bounds_; }
    bool Empty() const { return bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom; }

private:
    RECT bounds_;
    int width_;
    std::vector<std::uint8_t> bits_;
};

RECT Intersect(const RECT& a, const RECT& b);  // empty (all zero) if disjoint
RECT Normalized(int left, int top, int right, int bottom);
bool IsEmpty(const RECT& r);

COLORREF Mix(int rop2, COLORREF pen, COLORREF dest);  // any R2_* code
COLORREF ToMono(COLORREF color);                      // black or white by brightness

// Whether pixel (x, y) lies on a line of hatch style HS_*.
bool HatchHit(int hatch, int x, int y);

// Paints the mask's pixels with paint through rop2, inside surface.clip.
void ApplyMask(Surface& surface, const Mask& mask, const Paint& paint, int rop2);

// ---- Outlines ----
// Cosmetic line from a to b leaving out b (Bresenham), styled by PS_*: the pen's
// dashes go to `on`, the gaps to `off` (may be null).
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
