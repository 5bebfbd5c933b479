// 3-D edges and frame controls in the classic look, from the system colours.

#include <algorithm>
#include <array>

#include "DcOps.h"
#include "Drawing.h"
#include "win32/SystemMetrics.h"

using namespace win32::gdi;

namespace {

// The system colours an edge uses, read before the GDI lock is taken.
struct EdgeColors {
    COLORREF light = GetSysColor(COLOR_3DLIGHT);
    COLORREF highlight = GetSysColor(COLOR_3DHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    COLORREF darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    COLORREF face = GetSysColor(COLOR_3DFACE);
    COLORREF window = GetSysColor(COLOR_WINDOW);
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
};

void Fill(DrawTarget& target, const RECT& box, COLORREF color) { FillBox(target, box, SolidPaint(color), R2_COPYPEN); }

// One ring of an edge: top and left in `first`, then bottom and right in `second`,
// so that the second colour owns the top-right and bottom-left corners.
void Ring(DrawTarget& target, const RECT& r, UINT sides, COLORREF first, COLORREF second) {
    // Bars overlap at the corners and the later fill wins. In a 10 x 10 box at the origin, pixel
    // (9, 0) is painted by the top bar and again by the right one.
    if (sides & BF_TOP) Fill(target, RECT{r.left, r.top, r.right, r.top + 1}, first);
    if (sides & BF_LEFT) Fill(target, RECT{r.left, r.top, r.left + 1, r.bottom}, first);
    if (sides & BF_BOTTOM) Fill(target, RECT{r.left, r.bottom - 1, r.right, r.bottom}, second);
    if (sides & BF_RIGHT) Fill(target, RECT{r.right - 1, r.top, r.right, r.bottom}, second);
}

// Moves in by one pixel only the sides named in sides, to match the ring just drawn. A box
// 0,0,20,20 with BF_TOP | BF_LEFT becomes 1,1,20,20.
RECT Shrink(const RECT& r, UINT sides) {
    return RECT{r.left + ((sides & BF_LEFT) ? 1 : 0), r.top + ((sides & BF_TOP) ? 1 : 0),
                r.right - ((sides & BF_RIGHT) ? 1 : 0), r.bottom - ((sides & BF_BOTTOM) ? 1 : 0)};
}

// Draws the edge into device rectangle box; returns what is left inside it.
RECT EdgeInto(DrawTarget& target, RECT box, UINT edge, UINT flags, const EdgeColors& c) {
    // Draws at most two nested rings, outer first, each on what the previous one left. With
    // EDGE_RAISED and all four sides, a box 0,0,20,20 gets rings at 0 and 19, then at 1 and 18,
    // and 2,2,18,18 is returned. BF_MONO takes precedence over BF_FLAT.
    const UINT sides = flags & BF_RECT;
    const bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
    // BDR_OUTER and BDR_INNER each cover a raised and a sunken bit, so this asks whether there is
    // a ring at all; the raised bit is tested further down.
    if (edge & BDR_OUTER) {
        if (mono)
            Ring(target, box, sides, c.frame, c.frame);
        else if (flat)
            Ring(target, box, sides, c.shadow, c.shadow);
        else if (edge & BDR_RAISEDOUTER)
            Ring(target, box, sides, c.light, c.darkShadow);
        else
            Ring(target, box, sides, c.shadow, c.highlight);
        box = Shrink(box, sides);
    }
    if (edge & BDR_INNER) {
        if (mono || flat)
            Ring(target, box, sides, mono ? c.window : c.face, mono ? c.window : c.face);
        else if (edge & BDR_RAISEDINNER)
            Ring(target, box, sides, c.highlight, c.shadow);
        else
            Ring(target, box, sides, c.darkShadow, c.light);
        box = Shrink(box, sides);
    }
    // Filled after both shrinks, so the middle does not paint over the rings.
    if (flags & BF_MIDDLE) Fill(target, box, mono ? c.window : c.face);
    return box;
}

void CheckBox(DrawTarget& target, RECT box, UINT state, const EdgeColors& c) {
    // The control is a square at the top left of the rectangle: one of 20 x 13 gives a side of 13.
    const int side = std::min(box.right - box.left, box.bottom - box.top);
    box = RECT{box.left, box.top, box.left + side, box.top + side};
    const bool inactive = state & DFCS_INACTIVE;
    // BF_MIDDLE is left out because the colour of the interior depends on the state and is filled
    // in next.
    const RECT inside = EdgeInto(target, box, EDGE_SUNKEN, BF_RECT | ((state & DFCS_FLAT) ? BF_FLAT : 0), c);
    Fill(target, inside, (inactive || (state & DFCS_PUSHED)) ? c.face : c.window);
    if (!(state & DFCS_CHECKED)) return;
    // A tick: down-right from the left third, then up to the right edge, three pixels thick.
    const int w = inside.right - inside.left, h = inside.bottom - inside.top;
    Mask tick(target.MaskBounds(inside, 0));
    // With a 13-pixel box, inside is 9 x 9: w / 3 is 3 and the start row is 9 / 2 - 1 = 3. The
    // columns 1 to 7 then start at rows 3, 4, 5, 6, 5, 4, 3, and the thickness takes the lowest
    // point to row 8, the last one inside. An interior two pixels wide or less gets no tick.
    for (int i = 0; i < w - 2; ++i) {
        const int x = inside.left + 1 + i;
        const int y = i < w / 3 ? inside.top + h / 2 - 1 + i : inside.top + h / 2 - 1 + w / 3 - (i - w / 3);
        for (int t = 0; t < 3; ++t) tick.Set(x, y + t);
    }
    ApplyMask(target.surface(), tick, SolidPaint(inactive ? c.gray : c.text), R2_COPYPEN);
}

void RadioButton(DrawTarget& target, RECT box, UINT state, const EdgeColors& c) {
    const int side = std::min(box.right - box.left, box.bottom - box.top);
    box = RECT{box.left, box.top, box.left + side, box.top + side};
    const bool inactive = state & DFCS_INACTIVE;
    // The circle is split into its boundary and the rest, so that the outline and the interior are
    // painted in different colours without overlapping.
    Mask disc(target.MaskBounds(box)), ring(target.MaskBounds(box)), inner(target.MaskBounds(box));
    EllipseMask(disc, box);
    BoundaryMask(ring, disc);
    SubtractMask(inner, disc, ring);
    ApplyMask(target.surface(), inner, SolidPaint((inactive || (state & DFCS_PUSHED)) ? c.face : c.window), R2_COPYPEN);
    ApplyMask(target.surface(), ring, SolidPaint(c.shadow), R2_COPYPEN);
    if (!(state & DFCS_CHECKED)) return;
    // Insets the dot by three tenths of the side, rounded down: a side of 13 gives 39 / 10 = 3,
    // which leaves a dot 7 pixels across.
    const int inset = side * 3 / 10;
    Mask dot(target.MaskBounds(box));
    EllipseMask(dot, RECT{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset});
    ApplyMask(target.surface(), dot, SolidPaint(inactive ? c.gray : c.text), R2_COPYPEN);
}

}  // namespace

BOOL DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags) {
    if (!rect) return FALSE;
    const EdgeColors colors;
    return Draw(handle, [&](GdiState&, Dc&, DrawTarget& target) {
        if (flags & BF_DIAGONAL) return TRUE;  // diagonal edges are not drawn
        const RECT box = target.ToDevice(*rect);
        const RECT inside = EdgeInto(target, box, edge, flags, colors);
        // Turns the device rectangle back into the caller's coordinates by subtracting the place
        // where their origin lands. With the origin at device 5,5, a left edge of 10 becomes 15,
        // two rings move it to 17, and 12 is stored.
        if (flags & BF_ADJUST) {
            const POINT zero = target.ToDevice(0, 0);
            *rect = RECT{inside.left - zero.x, inside.top - zero.y, inside.right - zero.x, inside.bottom - zero.y};
        }
        return TRUE;
    });
}

BOOL DrawFrameControl(HDC handle, LPRECT rect, UINT type, UINT state) {
    if (!rect) return FALSE;
    const EdgeColors colors;
    return Draw(handle, [&](GdiState&, Dc&, DrawTarget& target) {
        const RECT box = target.ToDevice(*rect);
        // The low five bits select the kind of button; the state flags tested here lie above them.
        // DFCS_BUTTONCHECK is 0, so a DFC_BUTTON without any kind bits is drawn as a check box.
        const UINT kind = state & 0x1F;
        if (type == DFC_BUTTON && kind == DFCS_BUTTONRADIO) {
            RadioButton(target, box, state, colors);
        } else if (type == DFC_BUTTON && (kind == DFCS_BUTTONCHECK || kind == DFCS_BUTTON3STATE)) {
            CheckBox(target, box, state, colors);
        } else {
            // Push buttons, and a plain button face for the other kinds.
            const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
            const UINT flat = (state & DFCS_FLAT) ? BF_FLAT : 0;
            const RECT inside =
                EdgeInto(target, box, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | flat, colors);
            if (state & DFCS_ADJUSTRECT) {
                const POINT zero = target.ToDevice(0, 0);
                *rect = RECT{inside.left - zero.x, inside.top - zero.y, inside.right - zero.x, inside.bottom - zero.y};
            }
        }
        return TRUE;
    });
}
