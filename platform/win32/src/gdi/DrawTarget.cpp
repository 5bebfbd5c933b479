/*
 * Resolves a DC into a canvas, a clip and a coordinate shift for the duration of one operation,
 * and turns its pen and brush into paint. The constructor does all the resolving, so later changes
 * to the DC's origins or clip do not reach a target already open. For a DIB section the canvas is
 * a working copy: it is decoded from the section's memory on entry and, for writes, encoded back
 * by the destructor. The GDI lock must therefore be held for the target's whole life, which Draw
 * ensures by declaring the target after the lock.
 */
#include "DrawTarget.h"

#include <algorithm>
#include <cstdint>

#include "Dib.h"

namespace win32::gdi {

DrawTarget::DrawTarget(GdiState& gdi, Dc& dc, Access access) : access_(access) {
    if (access == Access::Write) dc.drew = true;
    const DcState& s = dc.state;
    shift_ = POINT{s.viewportOrg.x - s.windowOrg.x + dc.surfaceOffset.x,
                   s.viewportOrg.y - s.windowOrg.y + dc.surfaceOffset.y};
    switch (dc.target) {
        case DcTarget::Window:
        case DcTarget::WindowWhole: {
            auto it = gdi.windowCanvases.find(dc.hwnd);
            // With no canvas for the window, the target has no pixels; callers must test HasPixels
            // before touching the surface.
            if (it == gdi.windowCanvases.end()) break;
            surface_.canvas = &it->second;
            // A canvas that still has no width gets its size here, when a DC first opens it.
            if (it->second.Width() == 0) it->second.Resize(dc.canvasSize.cx, dc.canvasSize.cy);
            break;
        }
        case DcTarget::Memory:
            if (Bitmap* bitmap = gdi.table.Find<Bitmap>(s.bitmap, Kind::Bitmap)) {
                surface_.canvas = &bitmap->pixels;
                surface_.mono = bitmap->mono;
                if (bitmap->dibBitCount) {
                    dib_ = bitmap;
                    // Decoding happens for reads as well, since a program may have changed the
                    // section's memory directly since the last call.
                    LoadDibSection(*bitmap);
                }
            }
            break;
        case DcTarget::Screen: break;
    }
    if (!surface_.canvas) return;
    RECT clip{0, 0, surface_.canvas->Width(), surface_.canvas->Height()};
    auto offset = [&](RECT r) {
        r.left += dc.surfaceOffset.x;
        r.right += dc.surfaceOffset.x;
        r.top += dc.surfaceOffset.y;
        r.bottom += dc.surfaceOffset.y;
        return r;
    };
    // The clips are in device units and are moved by surfaceOffset to match the canvas: with
    // offset (4, 20), a clip of (0, 0, 50, 50) becomes (4, 20, 54, 70). Starting from the canvas
    // edges keeps the final clip within the pixel rows.
    if (dc.systemClip) clip = Intersect(clip, offset(*dc.systemClip));
    if (s.clip) clip = Intersect(clip, offset(*s.clip));
    surface_.clip = clip;
}

DrawTarget::~DrawTarget() {
    if (dib_ && access_ == Access::Write) StoreDibSection(*dib_);
}

POINT DrawTarget::ToDevice(int x, int y) const {
    // Wild coordinates are pulled in to where arithmetic on them cannot overflow; they
    // lie far off any canvas either way.
    static constexpr std::int64_t kFar = std::int64_t{1} << 28;
    auto clamp = [](std::int64_t v) { return static_cast<LONG>(std::clamp(v, -kFar, kFar)); };
    // The sum is formed in 64 bits and clamped before it is narrowed to LONG, so even the largest
    // int plus a shift cannot wrap.
    return POINT{clamp(std::int64_t{x} + shift_.x), clamp(std::int64_t{y} + shift_.y)};
}

RECT DrawTarget::ToDevice(const RECT& r) const {
    const POINT a = ToDevice(r.left, r.top), b = ToDevice(r.right, r.bottom);
    return Normalized(a.x, a.y, b.x, b.y);
}

RECT DrawTarget::MaskBounds(const RECT& box, int margin) const {
    const RECT& c = surface_.clip;
    return Intersect(box, RECT{c.left - margin, c.top - margin, c.right + margin, c.bottom + margin});
}

PenInfo CurrentPen(const GdiState& gdi, const Dc& dc) {
    PenInfo info;
    const Pen* pen = gdi.table.Find<Pen>(dc.state.pen, Kind::Pen);
    // A missing pen or PS_NULL returns the default info, whose empty paint tells Stroke and
    // FillAndFrame to leave the outline out.
    if (!pen || (pen->log.lopnStyle & PS_STYLE_MASK) == PS_NULL) return info;
    // Width 0 is treated as 1. Pens wider than one pixel lose their dash pattern on the next line
    // and are drawn solid.
    info.width = std::clamp<int>(pen->log.lopnWidth.x, 1, 1 << 16);
    info.style = info.width > 1 ? PS_SOLID : static_cast<int>(pen->log.lopnStyle & PS_STYLE_MASK);
    if ((pen->log.lopnStyle & PS_STYLE_MASK) == PS_INSIDEFRAME) {
        info.insideFrame = true;
        info.style = PS_SOLID;
    }
    info.paint = SolidPaint(pen->dcPen ? dc.state.dcPenColor : pen->log.lopnColor);
    return info;
}

// Unknown handles and styles other than solid and hatched give an empty paint. The DC's colours
// are read now, so the paint keeps them if the DC changes later.
Paint BrushPaint(const GdiState& gdi, const Dc& dc, HBRUSH handle) {
    const Brush* brush = gdi.table.Find<Brush>(handle, Kind::Brush);
    if (!brush) return Paint{};
    switch (brush->log.lbStyle) {
        case BS_SOLID: return SolidPaint(brush->dcBrush ? dc.state.dcBrushColor : brush->log.lbColor);
        case BS_HATCHED: {
            Paint paint = SolidPaint(brush->log.lbColor);
            paint.kind = Paint::Kind::Hatch;
            paint.hatch = static_cast<int>(brush->log.lbHatch);
            paint.background = dc.state.bkColor & 0x00FFFFFF;
            paint.opaque = dc.state.bkMode == OPAQUE;
            return paint;
        }
        default: return Paint{};
    }
}

// Size and depth come from the bitmap itself. If no valid layout results, the canvas is left as it
// was, and StoreDibSection likewise leaves the memory alone.
void LoadDibSection(Bitmap& bitmap) {
    const auto layout =
        MakeDibLayout(bitmap.pixels.Width(), bitmap.pixels.Height(), bitmap.dibBitCount, bitmap.dibTopDown);
    if (layout) bitmap.pixels = DecodeDib(*layout, bitmap.dibBits.data());
}

void StoreDibSection(Bitmap& bitmap) {
    const auto layout =
        MakeDibLayout(bitmap.pixels.Width(), bitmap.pixels.Height(), bitmap.dibBitCount, bitmap.dibTopDown);
    if (layout) EncodeDib(*layout, bitmap.pixels, bitmap.dibBits.data());
}

}  // namespace win32::gdi
