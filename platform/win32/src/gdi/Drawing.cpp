/*
 * Draws outlines and filled shapes on an open DrawTarget with the DC's pen, brush and raster
 * operation. Shapes are first collected in masks and then painted, so a pixel covered several
 * times is still combined with the canvas once per mask, which matters for operations that read
 * the destination. Stroke and FillBox skip the mask where the result cannot depend on that. The
 * masks are limited to the area near the clip, which keeps huge shapes affordable.
 */
#include "Drawing.h"

#include <algorithm>

namespace win32::gdi {
namespace {

// A negative amount shrinks the rectangle, and may turn a small one inside out, so callers check
// the result with IsEmpty.
RECT Grow(const RECT& r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// Needs at least one point. The extra 1 makes right and bottom exclusive: points (2, 3) and (5, 3)
// with margin 1 give (1, 2, 7, 5).
RECT BoundsOf(const std::vector<POINT>& points, int margin) {
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return RECT{box.left - margin, box.top - margin, box.right + margin + 1, box.bottom + margin + 1};
}

}  // namespace

void Stroke(DrawTarget& target, const GdiState& gdi, const Dc& dc, const std::vector<POINT>& points, bool closed) {
    const PenInfo pen = CurrentPen(gdi, dc);
    if (!target.HasPixels() || points.empty() || pen.paint.kind == Paint::Kind::None) return;
    const RECT bounds = target.MaskBounds(BoundsOf(points, pen.width), 0);
    // A closed figure gets one more segment, from the last point back to the first: 4 points give
    // 4 segments instead of 3. The empty check above keeps size() - 1 from wrapping around.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    const int rop2 = dc.state.rop2;
    // The direct path also needs a line without painted gaps, so a dashed pen on an OPAQUE
    // background goes through the masks.
    if (pen.width == 1 && IgnoresDest(rop2) && (pen.style == PS_SOLID || dc.state.bkMode != OPAQUE)) {
        // Painting a pixel twice changes nothing here, so the pixels go straight to the
        // canvas: a mask would cost the whole box of a long polyline.
        if (IsEmpty(bounds)) return;
        Surface& surface = target.surface();
        // The destination argument can be 0 because the operation was just found to ignore it.
        const COLORREF mixed = Mix(rop2, pen.paint.color, 0);
        const COLORREF color = surface.mono ? ToMono(mixed) : mixed;
        for (std::size_t i = 0; i < segments; ++i) {
            TraceLine(points[i], points[(i + 1) % points.size()], pen.style, bounds, [&](int x, int y, bool dash) {
                if (dash && x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) {
                    surface.canvas->Row(y)[x] = color;
                }
            });
        }
        return;
    }
    // `on` collects the pen's pixels and `off` the gaps of a dashed line. All segments share them,
    // so a corner where two segments meet is not combined twice; with an XOR operation it would
    // otherwise cancel out.
    Mask on(bounds), off(bounds);
    for (std::size_t i = 0; i < segments; ++i) {
        const POINT a = points[i], b = points[(i + 1) % points.size()];
        if (pen.width > 1)
            WideLineMask(on, a, b, pen.width);
        else
            LineMask(on, &off, a, b, pen.style);
    }
    ApplyMask(target.surface(), on, pen.paint, rop2);
    // Gaps are filled with the background colour only in OPAQUE mode; otherwise they leave the
    // canvas showing.
    if (pen.style != PS_SOLID && dc.state.bkMode == OPAQUE) {
        ApplyMask(target.surface(), off, SolidPaint(dc.state.bkColor), rop2);
    }
}

void FillAndFrame(DrawTarget& target, const GdiState& gdi, const Dc& dc, const RECT& box, const AreaFn& area) {
    if (!target.HasPixels() || IsEmpty(box)) return;
    const PenInfo pen = CurrentPen(gdi, dc);
    const Paint brush = BrushPaint(gdi, dc, dc.state.brush);
    const int rop2 = dc.state.rop2;
    if (pen.paint.kind == Paint::Kind::None) {
        // Without a pen, the shape is built in a box one pixel smaller on the right and bottom.
        const RECT shrunk{box.left, box.top, box.right - 1, box.bottom - 1};
        Mask fill(target.MaskBounds(shrunk));
        area(fill, shrunk);
        ApplyMask(target.surface(), fill, brush, rop2);
        return;
    }
    // A wide pen straddles the box edge: width 5 puts 2 pixels outside and 3 inside, width 4 puts
    // 1 and 3. An inside-frame pen puts its full width inside.
    const int outside = pen.insideFrame || pen.width == 1 ? 0 : (pen.width - 1) / 2;
    const int inside = pen.width - outside;
    const RECT outerBox = Grow(box, outside);
    const RECT innerBox = Grow(box, -inside);
    Mask outer(target.MaskBounds(outerBox));
    area(outer, outerBox);
    Mask frame(outer.Bounds());
    Mask inner(outer.Bounds());
    if (pen.width == 1) {
        BoundaryMask(frame, outer);
        SubtractMask(inner, outer, frame);
    } else {
        // For wide pens the interior is the same shape built again in the smaller box. If the pen
        // leaves no room, inner stays empty and the whole shape becomes frame.
        if (!IsEmpty(innerBox)) area(inner, innerBox);
        SubtractMask(frame, outer, inner);
    }
    // The interior and frame masks share no pixel, so brush and pen never mix with each other
    // under a raster operation that reads the canvas.
    ApplyMask(target.surface(), inner, brush, rop2);
    ApplyMask(target.surface(), frame, pen.paint, rop2);
}

void FillBox(DrawTarget& target, const RECT& rect, const Paint& paint, int rop2) {
    if (!target.HasPixels()) return;
    if (paint.kind == Paint::Kind::Solid && rop2 == R2_COPYPEN) {
        // Most fills are one colour over a box; rows are written directly without a mask.
        Surface& surface = target.surface();
        const RECT area = Intersect(rect, surface.clip);
        // On a mono surface the colour is reduced to black or white before it is written.
        const COLORREF color = Mix(R2_COPYPEN, surface.mono ? ToMono(paint.color) : paint.color, 0);
        for (int y = area.top; y < area.bottom; ++y) {
            COLORREF* row = surface.canvas->Row(y);
            std::fill(row + area.left, row + area.right, color);
        }
        return;
    }
    // Hatched brushes and other raster operations need per-pixel work, so the box becomes a mask.
    // No outline is tested here, hence the margin of 0.
    Mask mask(target.MaskBounds(rect, 0));
    const RECT& b = mask.Bounds();
    for (int y = b.top; y < b.bottom; ++y) mask.Span(y, b.left, b.right);
    ApplyMask(target.surface(), mask, paint, rop2);
}

}  // namespace win32::gdi
