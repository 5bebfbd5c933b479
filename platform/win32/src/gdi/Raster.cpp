/*
 * Turns lines, ellipses, rounded rectangles and polygons into pixel coverage, and puts that
 * coverage on a canvas. The shape functions know only geometry: they mark pixels in a Mask, which
 * drops whatever falls outside its bounds. BoundaryMask and SubtractMask derive new masks from
 * finished ones, for instance an outline from a filled area. ApplyMask comes last and is the one
 * step that touches the canvas, bringing together clip, hatch, mix mode and monochrome reduction.
 * Filled shapes and wide lines judge a pixel by its centre, at x + 0.5 and y + 0.5, whereas thin
 * lines are stepped in whole pixels.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win32::gdi {

// The high byte is cut off, so a palette-relative colour has to be resolved to RGB before it gets
// here.
Paint SolidPaint(COLORREF color) {
    Paint paint;
    paint.kind = Paint::Kind::Solid;
    paint.color = color & 0x00FFFFFF;
    return paint;
}

// Empty or reversed bounds become all zero, which keeps the width and the buffer size from going
// negative. Each initialiser uses the ones before it, so the members must stay declared in the
// order bounds_, width_, bits_.
Mask::Mask(const RECT& bounds)
    : bounds_(bounds.left < bounds.right && bounds.top < bounds.bottom ? bounds : RECT{0, 0, 0, 0}),
      width_(bounds_.right - bounds_.left),
      bits_(static_cast<std::size_t>(width_) * (bounds_.bottom - bounds_.top), 0) {}

void Mask::Span(int y, int x0, int x1) {
    if (y < bounds_.top || y >= bounds_.bottom) return;
    // Clamping first keeps the fill inside its row. With bounds from 10 to 20, a span of 5 to 15
    // marks pixels 10 to 14.
    x0 = std::max<int>(x0, bounds_.left);
    x1 = std::min<int>(x1, bounds_.right);
    if (x0 >= x1) return;
    auto row = bits_.begin() + static_cast<std::ptrdiff_t>(y - bounds_.top) * width_;
    std::fill(row + (x0 - bounds_.left), row + (x1 - bounds_.left), 1);
}

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Normalized(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

COLORREF Mix(int rop2, COLORREF pen, COLORREF dest) {
    // R2 codes minus one are the truth table of (pen, dest): bit (2*P + D).
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    // Each table bit adds one of the four pen/destination combinations. R2_XORPEN is 7, so the
    // table is 6 and the result is (~pen & dest) | (pen & ~dest), an exclusive or.
    COLORREF result = 0;
    if (table & 1) result |= ~pen & ~dest;
    if (table & 2) result |= ~pen & dest;
    if (table & 4) result |= pen & ~dest;
    if (table & 8) result |= pen & dest;
    // The complements above set the high byte, which must not reach the canvas.
    return result & 0x00FFFFFF;
}

bool IgnoresDest(int rop2) {
    // Bits 0/1 and 2/3 of the truth table differ only in the destination.
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    // The shift lines each bit up with its neighbour, and 0x5 keeps the two pairs that matter.
    // R2_COPYPEN (13) has table 12: 12 ^ 6 is 10, and 10 & 5 is 0, so true. R2_XORPEN has table 6:
    // 6 ^ 3 is 5, so false.
    return ((table ^ (table >> 1)) & 0x5) == 0;
}

COLORREF ToMono(COLORREF color) {
    // The weights add up to 100, so the threshold is scaled by 100 instead of dividing. Pure green
    // gives 15045 and turns white; pure red gives 7650 and turns black.
    const int brightness = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
    return brightness >= 128 * 100 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

bool HatchHit(int hatch, int x, int y) {
    // The mask repeats the pattern every 8 pixels and also holds for negative coordinates, where
    // -1 maps to 7.
    const int hx = x & 7, hy = y & 7;
    switch (hatch) {
        case HS_HORIZONTAL: return hy == 4;
        case HS_VERTICAL: return hx == 4;
        case HS_FDIAGONAL: return hx == hy;
        case HS_BDIAGONAL: return hx == 7 - hy;
        case HS_CROSS: return hx == 4 || hy == 4;
        case HS_DIAGCROSS: return hx == hy || hx == 7 - hy;
        default: return false;
    }
}

void ApplyMask(Surface& surface, const Mask& mask, const Paint& paint, int rop2) {
    if (!surface.canvas || paint.kind == Paint::Kind::None || rop2 == R2_NOP) return;
    // Row access below is not checked further, so surface.clip must already lie within the canvas.
    const RECT area = Intersect(mask.Bounds(), surface.clip);
    for (int y = area.top; y < area.bottom; ++y) {
        COLORREF* row = surface.canvas->Row(y);
        for (int x = area.left; x < area.right; ++x) {
            if (!mask.Test(x, y)) continue;
            COLORREF color = paint.color;
            if (paint.kind == Paint::Kind::Hatch && !HatchHit(paint.hatch, x, y)) {
                // Gaps of a transparent hatch leave the canvas as it was; opaque gaps go through
                // the same mix mode with the background colour.
                if (!paint.opaque) continue;
                color = paint.background;
            }
            COLORREF result = Mix(rop2, color, row[x]);
            // The reduction follows the mix, because mixing can produce a colour that is neither
            // black nor white.
            row[x] = surface.mono ? ToMono(result) : result;
        }
    }
}

// The tables are static, so the returned reference stays valid. Even positions are dashes and odd
// ones gaps; PS_DASHDOT repeats every 9 + 6 + 3 + 6 = 24 pixels.
const std::vector<int>& DashPattern(int penStyle) {
    static const std::vector<int> solid{};
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (penStyle) {
        case PS_DASH: return dash;
        case PS_DOT: return dot;
        case PS_DASHDOT: return dashDot;
        case PS_DASHDOTDOT: return dashDotDot;
        default: return solid;
    }
}

// The visible part is kept as a parameter range t0 to t1 along a-b, narrowed by each edge in turn.
// For (0,0)-(100,0) and a rect with x from 10 to 20, the left edge gives t0 = 0.1 and the right
// edge t1 = 0.19, hence (10,0)-(19,0). On false, a and b are unchanged.
bool ClipSegment(POINT& a, POINT& b, const RECT& rect) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    // The rect excludes its right and bottom edges, so the last pixel inside is one less.
    const double q[4] = {static_cast<double>(a.x - rect.left), static_cast<double>(rect.right - 1 - a.x),
                         static_cast<double>(a.y - rect.top), static_cast<double>(rect.bottom - 1 - a.y)};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside, or the edge sets no
        // limit. This also avoids dividing by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment is entering across this edge, a positive one that it is
        // leaving.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // Both ends are computed from the original start, which the next line overwrites.
    const POINT from = a;
    a = POINT{static_cast<LONG>(std::lround(from.x + t0 * dx)), static_cast<LONG>(std::lround(from.y + t0 * dy))};
    b = POINT{static_cast<LONG>(std::lround(from.x + t1 * dx)), static_cast<LONG>(std::lround(from.y + t1 * dy))};
    return true;
}

void LineMask(Mask& on, Mask* off, POINT a, POINT b, int penStyle) {
    // Long lines are cut to the bounds of `on`, so `off` should cover the same area to receive all
    // its gaps.
    TraceLine(a, b, penStyle, on.Bounds(), [&](int x, int y, bool dash) {
        if (dash)
            on.Set(x, y);
        else if (off)
            off->Set(x, y);
    });
}

void WideLineMask(Mask& mask, POINT a, POINT b, int width) {
    // Odd widths centre on pixel centres, even widths on pixel corners, so that a
    // horizontal line of width w covers exactly w rows.
    const double shift = width % 2 ? 0.5 : 0.0;
    const double ax = a.x + shift, ay = a.y + shift, bx = b.x + shift, by = b.y + shift;
    const double r = width / 2.0;
    const double vx = bx - ax, vy = by - ay;
    const double length2 = vx * vx + vy * vy;
    const RECT box = Intersect(mask.Bounds(), RECT{static_cast<LONG>(std::floor(std::min(ax, bx) - r)),
                                                   static_cast<LONG>(std::floor(std::min(ay, by) - r)),
                                                   static_cast<LONG>(std::ceil(std::max(ax, bx) + r)) + 1,
                                                   static_cast<LONG>(std::ceil(std::max(ay, by) + r)) + 1});
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            // Projects the pixel centre onto the segment and clamps to its ends, giving the
            // nearest point. The clamping is what rounds the ends, and a zero-length line becomes
            // a disc.
            const double t = length2 > 0 ? std::clamp((px * vx + py * vy) / length2, 0.0, 1.0) : 0.0;
            const double qx = px - t * vx, qy = py - t * vy;
            // Comparing squares avoids a root. For width 2 at y = 5, r is 1 and rows 4 and 5 have
            // centres 0.5 away, so exactly those two are covered.
            if (qx * qx + qy * qy < r * r) mask.Set(x, y);
        }
    }
}

namespace {

// Half the width of an ellipse with radii (rx, ry) at vertical offset dy from its centre.
double EllipseHalfWidth(double rx, double ry, double dy) {
    // Guards the division below for an ellipse without height.
    if (ry <= 0) return 0;
    const double k = 1.0 - (dy * dy) / (ry * ry);
    return k > 0 ? rx * std::sqrt(k) : 0;
}

// Pixels whose centres lie within [cx - half, cx + half].
void CentredSpan(Mask& mask, int y, double cx, double half) {
    // With cx 5 and half 2 the span is 3 to 7, exclusive: pixels 3 to 6, whose centres run from
    // 3.5 to 6.5.
    const int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
    const int x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
    mask.Span(y, x0, x1);
}

}  // namespace

void EllipseMask(Mask& mask, const RECT& box) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    // Only rows shared with the mask are visited, so a huge box costs no more than the mask's
    // height. In a 4 x 4 box at the origin, row 0 has half about 1.32 and covers pixels 1 and 2,
    // while row 1 has about 1.94 and covers 0 to 3.
    for (int y = std::max(box.top, mask.Bounds().top); y < std::min(box.bottom, mask.Bounds().bottom); ++y) {
        const double dy = y + 0.5 - cy;
        // A row whose centre misses the ellipse still gets its middle pixel when the
        // ellipse crosses the row, so thin ellipses stay closed.
        double half = EllipseHalfWidth(rx, ry, dy);
        if (half < 0.5) half = std::max(half, std::abs(dy) < ry ? 0.5 : 0.0);
        if (half > 0) CentredSpan(mask, y, cx, half);
    }
}

void RoundRectMask(Mask& mask, const RECT& box, int ellipseWidth, int ellipseHeight) {
    // Corner sizes are taken without sign and limited to the box, so opposite corners can meet but
    // not overlap. Sizes of zero give a plain rectangle.
    const double rx = std::min<double>(std::abs(ellipseWidth), box.right - box.left) / 2.0;
    const double ry = std::min<double>(std::abs(ellipseHeight), box.bottom - box.top) / 2.0;
    const double innerLeft = box.left + rx, innerRight = box.right - rx;
    const double innerTop = box.top + ry, innerBottom = box.bottom - ry;
    for (int y = std::max(box.top, mask.Bounds().top); y < std::min(box.bottom, mask.Bounds().bottom); ++y) {
        const double py = y + 0.5;
        // Stays 0 between the corner bands, where the full corner radius is added and the row
        // spans the whole box.
        double dy = 0;
        if (py < innerTop)
            dy = innerTop - py;
        else if (py > innerBottom)
            dy = py - innerBottom;
        // In a box 10 wide with 4 x 4 corners, row 0 has dy 1.5 and half 3 + 1.32, which covers
        // pixels 1 to 8.
        const double half = (innerRight - innerLeft) / 2.0 + EllipseHalfWidth(rx, ry, dy);
        if (half > 0) CentredSpan(mask, y, (box.left + box.right) / 2.0, std::max(half, 0.5));
    }
}

void PolygonMask(Mask& mask, const std::vector<POINT>& points, int fillMode) {
    if (points.size() < 3) return;
    const RECT& bounds = mask.Bounds();
    std::vector<std::pair<double, int>> crossings;  // x, winding direction
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        const double py = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const POINT& p = points[i];
            const POINT& q = points[(i + 1) % points.size()];
            // Vertices have whole coordinates and py ends in .5, so no vertex falls on the scan
            // line. Horizontal edges are skipped here, which also keeps the division below from
            // meeting zero.
            if ((p.y <= py) == (q.y <= py)) continue;
            const double x = p.x + (py - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
            crossings.emplace_back(x, q.y > p.y ? 1 : -1);
        }
        // Sorting by x lets the next loop walk the row from left to right and pair neighbouring
        // crossings.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i < crossings.size(); ++i) {
            winding += crossings[i].second;
            // For two nested squares drawn in the same direction the winding runs 1, 2, 1, 0, so
            // WINDING fills the inner one, while the even-odd rule leaves it as a hole.
            const bool inside = fillMode == WINDING ? winding != 0 : (i % 2 == 0);
            if (!inside || i + 1 >= crossings.size()) continue;
            // Pixels whose centres lie between the two crossings.
            const int x0 = static_cast<int>(std::ceil(crossings[i].first - 0.5));
            // Rounding both ends the same way keeps spans that share an edge from overlapping:
            // crossings at 2.0 and 5.0 cover pixels 2 to 4.
            const int x1 = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
            mask.Span(y, x0, x1);
        }
    }
}

void BoundaryMask(Mask& out, const Mask& area) {
    const RECT& b = area.Bounds();
    for (int y = b.top; y < b.bottom; ++y) {
        for (int x = b.left; x < b.right; ++x) {
            if (!area.Test(x, y)) continue;
            // Test is false outside the mask's bounds, so an area cut off by its own mask gets an
            // outline along the cut. Leave a margin in `area` where that is unwanted.
            if (!area.Test(x - 1, y) || !area.Test(x + 1, y) || !area.Test(x, y - 1) || !area.Test(x, y + 1)) {
                out.Set(x, y);
            }
        }
    }
}

// Pixels are only added to `out`, never cleared. The two masks may have different bounds, since
// `inner` tests false beyond its own.
void SubtractMask(Mask& out, const Mask& outer, const Mask& inner) {
    const RECT& b = outer.Bounds();
    for (int y = b.top; y < b.bottom; ++y) {
        for (int x = b.left; x < b.right; ++x) {
            if (outer.Test(x, y) && !inner.Test(x, y)) out.Set(x, y);
        }
    }
}

}  // namespace win32::gdi
