// DC state: colours, modes, alignment, coordinate origins and clipping.

#include "DcOps.h"
#include "DrawTarget.h"
#include "Raster.h"

using namespace win32::gdi;

namespace {

// Runs f(dc) under the GDI lock; `failed` when the handle is not a DC.
template <class R, class F>
R WithDc(HDC handle, R failed, F f) {
    // The lock is held from the handle lookup until f returns, so the Dc reference stays usable
    // inside f and must not be kept after it. The type of `failed` fixes R, which is why callers
    // spell out COLORREF{CLR_INVALID} or UINT{GDI_ERROR}.
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    return dc ? f(*dc) : failed;
}

// Stores the new value and returns the one it replaces, which is what the Set functions below hand
// back to the caller.
template <class T>
T Exchange(T& field, T value) {
    T old = field;
    field = value;
    return old;
}

// Both origins only shift a point; there is no scaling. With windowOrg (10, 0) and viewportOrg
// (100, 50), logical (15, 5) becomes 15 - 10 + 100 = 105 and 5 - 0 + 50 = 55. The result does not
// include the DC's surfaceOffset, which DrawTarget adds to reach canvas pixels.
POINT LogicalToDevice(const DcState& s, POINT p) {
    return POINT{p.x - s.windowOrg.x + s.viewportOrg.x, p.y - s.windowOrg.y + s.viewportOrg.y};
}

// The member pointer picks which origin of the DC state is replaced. The old value is written out
// before the assignment; a null `previous` just skips that.
BOOL SetOrigin(HDC handle, POINT DcState::*field, POINT value, LPPOINT previous) {
    return WithDc(handle, FALSE, [&](Dc& dc) {
        if (previous) *previous = dc.state.*field;
        dc.state.*field = value;
        return TRUE;
    });
}

// Unlike the optional `previous` of the setters, a null output pointer here makes the call fail.
BOOL GetOrigin(HDC handle, POINT DcState::*field, LPPOINT origin) {
    return WithDc(handle, FALSE, [&](Dc& dc) {
        if (!origin) return FALSE;
        *origin = dc.state.*field;
        return TRUE;
    });
}

// Moves the origin relative to its present value, so repeated calls add up; `previous` receives
// the value from before this move.
BOOL OffsetOrigin(HDC handle, POINT DcState::*field, int dx, int dy, LPPOINT previous) {
    return WithDc(handle, FALSE, [&](Dc& dc) {
        POINT& origin = dc.state.*field;
        if (previous) *previous = origin;
        origin.x += dx;
        origin.y += dy;
        return TRUE;
    });
}

}  // namespace

namespace win32::gdi {

// Opens the target for reading, so the DC is not marked as drawn on and a DIB section is not
// stored back. With a canvas, the answer covers canvas edges, system clip and DC clip together.
// Without one only the DC's own clip can be judged, and having none counts as SIMPLEREGION.
int ClipTypeLocked(GdiState& gdi, Dc& dc) {
    DrawTarget target(gdi, dc, DrawTarget::Access::Read);
    if (!target.HasPixels()) return dc.state.clip && IsEmpty(*dc.state.clip) ? NULLREGION : SIMPLEREGION;
    return IsEmpty(target.surface().clip) ? NULLREGION : SIMPLEREGION;
}

// The region's rectangle is copied into the DC, so the DC does not depend on the region handle
// afterwards. An unknown handle returns ERROR and leaves the previous clip in force.
int SelectClipLocked(GdiState& gdi, Dc& dc, HRGN handle) {
    if (!handle) {
        dc.state.clip.reset();
        return SIMPLEREGION;
    }
    Region* region = gdi.Find<Region>(handle, Kind::Region);
    if (!region) return ERROR;
    dc.state.clip = region->rect;
    return ClipTypeLocked(gdi, dc);
}

}  // namespace win32::gdi

// Only the low 24 bits are kept: 0x02FF8040 is stored as 0x00FF8040. A colour stored this way can
// therefore never be mistaken for CLR_INVALID when a later call returns it.
COLORREF SetTextColor(HDC dc, COLORREF color) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [&](Dc& d) { return Exchange(d.state.textColor, color & 0x00FFFFFF); });
}
COLORREF GetTextColor(HDC dc) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [](Dc& d) { return d.state.textColor; });
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [&](Dc& d) { return Exchange(d.state.bkColor, color & 0x00FFFFFF); });
}
COLORREF GetBkColor(HDC dc) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [](Dc& d) { return d.state.bkColor; });
}
// Zero is not a valid mode, so it can report both a bad mode and a bad DC. The mode is checked
// before the lock is taken, and a refused one leaves the state unchanged.
int SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return WithDc(dc, 0, [&](Dc& d) { return Exchange(d.state.bkMode, mode); });
}
int GetBkMode(HDC dc) {
    return WithDc(dc, 0, [](Dc& d) { return d.state.bkMode; });
}
// The alignment flags are stored as given, without a check; failure is reported as GDI_ERROR
// because 0 is a valid alignment.
UINT SetTextAlign(HDC dc, UINT align) {
    return WithDc(dc, UINT{GDI_ERROR}, [&](Dc& d) { return Exchange(d.state.textAlign, align); });
}
UINT GetTextAlign(HDC dc) {
    return WithDc(dc, UINT{GDI_ERROR}, [](Dc& d) { return d.state.textAlign; });
}
// The raster operations form one unbroken range from R2_BLACK to R2_WHITE, so two comparisons are
// enough. Stroke, FillAndFrame and other drawing code read the stored value at draw time.
int SetROP2(HDC dc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return WithDc(dc, 0, [&](Dc& d) { return Exchange(d.state.rop2, mode); });
}
int GetROP2(HDC dc) {
    return WithDc(dc, 0, [](Dc& d) { return d.state.rop2; });
}
// Relies on the stretch modes being consecutive from BLACKONWHITE to HALFTONE; anything outside
// returns 0 and changes nothing.
int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return WithDc(dc, 0, [&](Dc& d) { return Exchange(d.state.stretchMode, mode); });
}
int GetStretchBltMode(HDC dc) {
    return WithDc(dc, 0, [](Dc& d) { return d.state.stretchMode; });
}
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return WithDc(dc, 0, [&](Dc& d) { return Exchange(d.state.polyFillMode, mode); });
}
int GetPolyFillMode(HDC dc) {
    return WithDc(dc, 0, [](Dc& d) { return d.state.polyFillMode; });
}
COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [&](Dc& d) { return Exchange(d.state.dcBrushColor, color & 0x00FFFFFF); });
}
COLORREF GetDCBrushColor(HDC dc) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [](Dc& d) { return d.state.dcBrushColor; });
}
COLORREF SetDCPenColor(HDC dc, COLORREF color) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [&](Dc& d) { return Exchange(d.state.dcPenColor, color & 0x00FFFFFF); });
}
COLORREF GetDCPenColor(HDC dc) {
    return WithDc(dc, COLORREF{CLR_INVALID}, [](Dc& d) { return d.state.dcPenColor; });
}

// The viewport origin is added to logical coordinates, so raising x by 10 moves later output 10
// pixels to the right.
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &DcState::viewportOrg, POINT{x, y}, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return OffsetOrigin(dc, &DcState::viewportOrg, dx, dy, previous);
}
// The window origin is subtracted, so raising x by 10 moves later output 10 pixels to the left,
// the opposite of the viewport origin.
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &DcState::windowOrg, POINT{x, y}, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &DcState::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    return OffsetOrigin(dc, &DcState::windowOrg, dx, dy, previous);
}

// Converts the array in place. A null array is accepted when count is zero or negative, since the
// loop then never touches it.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) {
    return WithDc(dc, FALSE, [&](Dc& d) {
        if (!points && count > 0) return FALSE;
        for (int i = 0; i < count; ++i) points[i] = LogicalToDevice(d.state, points[i]);
        return TRUE;
    });
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count) {
    return WithDc(dc, FALSE, [&](Dc& d) {
        if (!points && count > 0) return FALSE;
        // As the mapping is a pure shift, the device position of logical (0, 0) is all that is
        // needed to undo it. With windowOrg (10, 0) and viewportOrg (100, 50) it is (90, 50), so
        // device (105, 55) goes back to (15, 5).
        const POINT zero = LogicalToDevice(d.state, POINT{0, 0});
        for (int i = 0; i < count; ++i) points[i] = POINT{points[i].x - zero.x, points[i].y - zero.y};
        return TRUE;
    });
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) { return GetOrigin(dc, &DcState::position, position); }

// The corners are converted to device units before they meet the stored clip, so later origin
// changes do not move it. Swapped corners are put in order first. An existing clip of x 0..50 cut
// with 40..80 leaves 40..50.
int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return ERROR;
    const POINT a = LogicalToDevice(dc->state, POINT{left, top});
    const POINT b = LogicalToDevice(dc->state, POINT{right, bottom});
    RECT rect = Normalized(a.x, a.y, b.x, b.y);
    if (dc->state.clip) rect = Intersect(rect, *dc->state.clip);
    // An empty result must be stored as an empty rectangle and not as an absent clip, because an
    // absent clip means no restriction at all.
    dc->state.clip = IsEmpty(rect) ? RECT{0, 0, 0, 0} : rect;
    return ClipTypeLocked(gdi, *dc);
}

int SelectClipRgn(HDC handle, HRGN region) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    return dc ? SelectClipLocked(gdi, *dc, region) : ERROR;
}

// Reports the effective clip in logical units. The rectangle is written as all zeros when nothing
// is left, and stays untouched when ERROR is returned.
int GetClipBox(HDC handle, LPRECT rect) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc || !rect) return ERROR;
    DrawTarget target(gdi, *dc, DrawTarget::Access::Read);
    RECT box{};
    POINT zero = LogicalToDevice(dc->state, POINT{0, 0});
    if (target.HasPixels()) {
        box = target.surface().clip;
        // The surface clip is in canvas pixels, which include surfaceOffset, so the origin
        // subtracted below must come from the target's own mapping. The DC clip in the other
        // branch is in plain device units and keeps the LogicalToDevice origin.
        zero = target.ToDevice(0, 0);
    } else if (dc->state.clip) {
        box = *dc->state.clip;
    }
    // Back to logical units.
    box = RECT{box.left - zero.x, box.top - zero.y, box.right - zero.x, box.bottom - zero.y};
    *rect = IsEmpty(box) ? RECT{0, 0, 0, 0} : box;
    return IsEmpty(box) ? NULLREGION : SIMPLEREGION;
}
