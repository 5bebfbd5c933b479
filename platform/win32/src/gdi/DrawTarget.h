#pragma once
// Where a DC draws right now, resolved under the GDI lock: the window's canvas or
// the selected bitmap's, the effective clip, and the mapping from logical
// coordinates to canvas pixels. A DIB section is loaded from its memory on
// construction and, for writes, stored back on destruction.

#include <mutex>

#include "GdiState.h"
#include "Raster.h"

namespace win32::gdi {

class DrawTarget {
public:
    enum class Access { Read, Write };
    DrawTarget(GdiState& gdi, Dc& dc, Access access);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    [[nodiscard]] bool HasPixels() const { return surface_.canvas != nullptr; }
    Surface& surface() { return surface_; }
    [[nodiscard]] const Surface& surface() const { return surface_; }

    [[nodiscard]] POINT ToDevice(int x, int y) const;  // logical -> canvas pixel
    [[nodiscard]] POINT ToDevice(POINT p) const { return ToDevice(p.x, p.y); }
    [[nodiscard]] RECT ToDevice(const RECT& r) const;  // normalised
    // Bounds for a mask of a shape within box: the clip grown by `margin`, so that
    // outline tests near the clip edge see the pixels just outside it.
    [[nodiscard]] RECT MaskBounds(const RECT& box, int margin = 1) const;

private:
    Access access_;
    Bitmap* dib_ = nullptr;
    POINT shift_{};  // added to logical coordinates
    Surface surface_;
};

// The current pen as paint, with its width and style (PS_NULL: no paint).
struct PenInfo {
    Paint paint;
    int width = 1;
    int style = PS_SOLID;
    bool insideFrame = false;  // PS_INSIDEFRAME: a frame stays inside the shape's box
};
PenInfo CurrentPen(const GdiState& gdi, const Dc& dc);
// A brush as paint; the DC supplies DC_BRUSH's colour and the hatch background.
Paint BrushPaint(const GdiState& gdi, const Dc& dc, HBRUSH brush);

// Runs f(gdi, dc, target) under the GDI lock with the DC's surface open for writing;
// FALSE for a bad DC.
template <class F>
BOOL Draw(HDC handle, F f) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return FALSE;
    DrawTarget target(gdi, *dc, DrawTarget::Access::Write);
    return f(gdi, *dc, target);
}

// Loads a DIB section's memory into its canvas / stores the canvas into it.
void LoadDibSection(Bitmap& bitmap);
void StoreDibSection(Bitmap& bitmap);

}  // namespace win32::gdi
