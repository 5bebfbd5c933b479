// Lines, rectangles, ellipses, polygons and pixels.

#include <algorithm>
#include <vector>

#include "DcOps.h"
#include "Drawing.h"

using namespace win32::gdi;

namespace {

// Keeps the order and number of the points, so the first device point belongs to the first logical
// one. It reads count entries without a check; Polyline and Polygon turn away null pointers and
// short counts before they call it.
std::vector<POINT> ToDevice(const DrawTarget& target, const POINT* points, std::size_t count) {
    std::vector<POINT> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(target.ToDevice(points[i]));
    return out;
}

// A filled shape in the box of its four logical coordinates.
BOOL Shape(HDC handle, int left, int top, int right, int bottom, const AreaFn& area) {
    // The box is converted before area sees it, so an area function such as EllipseMask works in
    // device pixels and needs no knowledge of the mapping.
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        FillAndFrame(target, gdi, dc, target.ToDevice(RECT{left, top, right, bottom}), area);
        return TRUE;
    });
}

// The area function Rectangle hands to FillAndFrame. Rows are clamped to the mask first, so a box
// over rows 0 to 1000 on a mask over rows 10 to 20 loops ten times, not a thousand.
void BoxArea(Mask& mask, const RECT& box) {
    for (int y = std::max(box.top, mask.Bounds().top); y < std::min(box.bottom, mask.Bounds().bottom); ++y) {
        mask.Span(y, box.left, box.right);
    }
}

// The band of thickness (w, h) just inside box, as four boxes that do not overlap.
void FrameBox(DrawTarget& target, const RECT& box, int w, int h, const Paint& paint, int rop2) {
    // The strips below assume left < right and top < bottom, so an empty box leaves here.
    if (IsEmpty(box)) return;
    // Top strip, across the full width. With box {0,0,10,8} and w = h = 1 the four strips are row
    // 0, row 7, then columns 0 and 9 over rows 1 to 6. Overlap would matter under a rop2 that
    // inverts, where a pixel painted twice changes back.
    FillBox(target, RECT{box.left, box.top, box.right, std::min(box.top + h, box.bottom)}, paint, rop2);
    // The max starts the bottom strip below the top one when the two bands would meet: with height
    // 3 and h = 2 the top takes rows 0 and 1, the bottom only row 2.
    FillBox(target, RECT{box.left, std::max(box.bottom - h, box.top + h), box.right, box.bottom}, paint, rop2);
    FillBox(target, RECT{box.left, box.top + h, std::min(box.left + w, box.right), box.bottom - h}, paint, rop2);
    // The same rule for columns: in a box 3 wide with w = 2 the left strip takes columns 0 and 1,
    // the right one only column 2.
    FillBox(target, RECT{std::max(box.right - w, box.left + w), box.top + h, box.right, box.bottom - h}, paint, rop2);
}

}  // namespace

// Touches only the DC's state, so it takes the lock itself and makes no DrawTarget. The position
// is stored in logical units, just as passed.
BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return FALSE;
    // Must run before the next statement overwrites the old position. A null previous means the
    // caller does not want it.
    if (previous) *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        // The final false leaves the path open; Polygon passes true to have its last point joined
        // to the first.
        Stroke(target, gdi, dc, {target.ToDevice(dc.state.position), target.ToDevice(x, y)}, false);
        // Moves only after the stroke, which starts from the old position. The logical point is
        // kept, not the device one, because later calls convert it again under the mapping of that
        // moment.
        dc.state.position = POINT{x, y};
        return TRUE;
    });
}

// Unlike PolylineTo, neither starts from the current position nor moves it, which is why at least
// two points are needed.
BOOL Polyline(HDC handle, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        Stroke(target, gdi, dc, ToDevice(target, points, static_cast<std::size_t>(count)), false);
        return TRUE;
    });
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count) {
    // One point is enough here, because the current position is put in front: three points give a
    // path of four.
    if (!points || count == 0) return FALSE;
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        std::vector<POINT> path{target.ToDevice(dc.state.position)};
        for (DWORD i = 0; i < count; ++i) path.push_back(target.ToDevice(points[i]));
        Stroke(target, gdi, dc, path, false);
        // The index is valid because a count of zero was refused above.
        dc.state.position = points[count - 1];
        return TRUE;
    });
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        // A target without pixels counts as success, with nothing drawn.
        if (!target.HasPixels()) return TRUE;
        const std::vector<POINT> path = ToDevice(target, points, static_cast<std::size_t>(count));
        // Right and bottom are exclusive, hence the + 1: points (2,3) and (7,5) give {2,3,8,6}.
        // Starting from path[0] relies on the count check above.
        RECT box{path[0].x, path[0].y, path[0].x + 1, path[0].y + 1};
        for (const POINT& p : path)
            box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
                       std::max(box.bottom, p.y + 1)};
        Mask fill(target.MaskBounds(box, 0));
        PolygonMask(fill, path, dc.state.polyFillMode);
        // The fill goes first so that the outline, stroked next over the same path, lies on top of
        // it.
        ApplyMask(target.surface(), fill, BrushPaint(gdi, dc, dc.state.brush), dc.state.rop2);
        Stroke(target, gdi, dc, path, true);
        return TRUE;
    });
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        const RECT box = target.ToDevice(RECT{left, top, right, bottom});
        const PenInfo pen = CurrentPen(gdi, dc);
        // Only a pen of width 1 on a box with pixels fits the shortcuts below; other widths and
        // empty boxes take the general path through masks.
        if (pen.width != 1 || IsEmpty(box)) {
            FillAndFrame(target, gdi, dc, box, BoxArea);
            return TRUE;
        }
        // Boxes need no mask: the fill, then the pen's ring of outermost pixels.
        const Paint brush = BrushPaint(gdi, dc, dc.state.brush);
        const int rop2 = dc.state.rop2;
        if (pen.paint.kind == Paint::Kind::None) {
            // Without a pen the fill stops one pixel short at the right and bottom: {0,0,10,10}
            // fills 9 x 9 pixels.
            FillBox(target, RECT{box.left, box.top, box.right - 1, box.bottom - 1}, brush, rop2);
            return TRUE;
        }
        // The fill leaves the outermost ring to the pen, so under an inverting rop2 the brush and
        // the pen do not both act on a pixel. For {0,0,10,10} that is 64 pixels inside and 36 in
        // the ring.
        FillBox(target, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, brush, rop2);
        if (pen.style == PS_SOLID) {
            FrameBox(target, box, 1, 1, pen.paint, rop2);
            return TRUE;
        }
        // A styled pen runs its dashes around the frame.
        Stroke(target, gdi, dc,
               {POINT{box.left, box.top}, POINT{box.right - 1, box.top}, POINT{box.right - 1, box.bottom - 1},
                POINT{box.left, box.bottom - 1}},
               true);
        return TRUE;
    });
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    // An area function receives just a mask and a box, so the lambda carries the two corner sizes
    // along by value.
    return Shape(handle, left, top, right, bottom,
                 [=](Mask& mask, const RECT& box) { RoundRectMask(mask, box, ellipseWidth, ellipseHeight); });
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    return Shape(handle, left, top, right, bottom, EllipseMask);
}

// Uses the brush passed in, not the DC's, and R2_COPYPEN whatever the DC's rop2 is. No pen takes
// part.
int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    if (!rect) return FALSE;
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        HBRUSH resolved = ResolveBrush(gdi, brush);
        // The handle must name a live brush before a paint is made from it; otherwise the call
        // fails with nothing drawn.
        if (!gdi.Find<Brush>(resolved, Kind::Brush)) return FALSE;
        FillBox(target, target.ToDevice(*rect), BrushPaint(gdi, dc, resolved), R2_COPYPEN);
        return TRUE;
    });
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    if (!rect) return FALSE;
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        HBRUSH resolved = ResolveBrush(gdi, brush);
        if (!gdi.Find<Brush>(resolved, Kind::Brush)) return FALSE;
        // The thickness is applied after the conversion, so the frame is one device pixel wide
        // under any mapping. A 3 x 3 box gets 8 pixels and keeps its middle.
        FrameBox(target, target.ToDevice(*rect), 1, 1, BrushPaint(gdi, dc, resolved), R2_COPYPEN);
        return TRUE;
    });
}

BOOL InvertRect(HDC handle, const RECT* rect) {
    if (!rect) return FALSE;
    return Draw(handle, [&](GdiState&, Dc&, DrawTarget& target) {
        // R2_NOT works on the destination alone, so the colour 0 has no effect. A second call with
        // the same rectangle restores the pixels.
        FillBox(target, target.ToDevice(*rect), SolidPaint(0), R2_NOT);
        return TRUE;
    });
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    if (!rect) return FALSE;
    return Draw(handle, [&](GdiState&, Dc&, DrawTarget& target) {
        if (!target.HasPixels()) return TRUE;
        const RECT box = target.ToDevice(*rect);
        if (IsEmpty(box)) return TRUE;
        // Every other pixel of the frame, inverted: a second call takes it away.
        Mask mask(target.MaskBounds(box, 0));
        // A pixel is chosen when x + y is even, on all four sides alike, so the dots run on around
        // the corners. For {0,0,5,4} the top row gets x = 0, 2, 4 and the bottom row, y = 3, gets
        // x = 1, 3.
        for (int x = box.left; x < box.right; ++x) {
            if ((x + box.top) % 2 == 0) mask.Set(x, box.top);
            if ((x + box.bottom - 1) % 2 == 0) mask.Set(x, box.bottom - 1);
        }
        // The first and last rows are left out, since the loop above has covered them with the
        // corners.
        for (int y = box.top + 1; y < box.bottom - 1; ++y) {
            if ((box.left + y) % 2 == 0) mask.Set(box.left, y);
            if ((box.right - 1 + y) % 2 == 0) mask.Set(box.right - 1, y);
        }
        ApplyMask(target.surface(), mask, SolidPaint(0), R2_NOT);
        return TRUE;
    });
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush) {
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        const Region* r = gdi.Find<Region>(region, Kind::Region);
        HBRUSH resolved = ResolveBrush(gdi, brush);
        // Both handles are checked before anything is drawn, so a bad region or brush leaves the
        // surface as it was.
        if (!r || !gdi.Find<Brush>(resolved, Kind::Brush)) return FALSE;
        FillBox(target, target.ToDevice(r->rect), BrushPaint(gdi, dc, resolved), R2_COPYPEN);
        return TRUE;
    });
}

BOOL FrameRgn(HDC handle, HRGN region, HBRUSH brush, int width, int height) {
    return Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        const Region* r = gdi.Find<Region>(region, Kind::Region);
        HBRUSH resolved = ResolveBrush(gdi, brush);
        // Zero is allowed and gives strips without area: width 0 with height 2 leaves just the top
        // and bottom bands.
        if (!r || !gdi.Find<Brush>(resolved, Kind::Brush) || width < 0 || height < 0) return FALSE;
        FrameBox(target, target.ToDevice(r->rect), width, height, BrushPaint(gdi, dc, resolved), R2_COPYPEN);
        return TRUE;
    });
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    const DeviceFormat display = DisplayFormat();
    // Stays CLR_INVALID unless the lambda reaches the write, so a bad DC and a clipped pixel both
    // report failure.
    COLORREF result = CLR_INVALID;
    Draw(handle, [&](GdiState& gdi, Dc& dc, DrawTarget& target) {
        const POINT p = target.ToDevice(x, y);
        const Surface& s = target.surface();
        // The clip is half open: with left 0 and right 10, x = 9 passes and x = 10 does not. The
        // canvas is not touched until this test has passed.
        if (!target.HasPixels() || p.x < s.clip.left || p.x >= s.clip.right || p.y < s.clip.top ||
            p.y >= s.clip.bottom) {
            return FALSE;
        }
        const COLORREF plain = ResolvePaletteColor(gdi, dc, color, display);
        // The caller gets back the colour that was stored, which can differ from the one asked for
        // after palette lookup or reduction to mono.
        result = s.mono ? ToMono(plain) : plain;
        s.canvas->SetPixel(p.x, p.y, result);
        return TRUE;
    });
    return result;
}

BOOL SetPixelV(HDC handle, int x, int y, COLORREF color) { return SetPixel(handle, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return CLR_INVALID;
    // Opened for reading, and without Draw, so the lock and the DC lookup are done here by hand.
    DrawTarget target(gdi, *dc, DrawTarget::Access::Read);
    const POINT p = target.ToDevice(x, y);
    const Surface& s = target.surface();
    if (!target.HasPixels() || p.x < s.clip.left || p.x >= s.clip.right || p.y < s.clip.top || p.y >= s.clip.bottom) {
        return CLR_INVALID;
    }
    return s.canvas->Pixel(p.x, p.y);
}
