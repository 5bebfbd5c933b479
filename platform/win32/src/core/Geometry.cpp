/*
 * Derives window geometry from styles and stored rectangles. NonClientInsets turns style bits into
 * frame thickness, and the client size and origins are computed from it. A child's rectangle is
 * relative to its parent's client area, so WindowOriginLocked and ClientOriginLocked call each
 * other up the parent chain until they reach a window that is not a child.
 */
#include "Geometry.h"

#include <algorithm>

#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace win32::core {

RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu) {
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) frame += GetSystemMetrics(SM_CXBORDER);
    RECT r{frame, frame, frame, frame};
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
    // plain border must not gain a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
    if (hasMenu) r.top += GetSystemMetrics(SM_CYMENU);
    return r;
}

namespace {
RECT InsetsLocked(const WindowObject& w) {
    return NonClientInsets(w.style, w.exStyle, !w.IsChildWindow() && w.menu != nullptr);
}
}  // namespace

RECT ClientRectLocked(const WindowObject& w) {
    const RECT in = InsetsLocked(w);
    // A window smaller than its own frame gets an empty client area, not a negative one.
    const LONG width = std::max<LONG>(0, w.rect.right - w.rect.left - in.left - in.right);
    const LONG height = std::max<LONG>(0, w.rect.bottom - w.rect.top - in.top - in.bottom);
    return RECT{0, 0, width, height};
}

POINT WindowOriginLocked(const WindowObject& w) {
    POINT p{w.rect.left, w.rect.top};
    if (w.IsChildWindow()) {
        if (const WindowObject* parent = FindLocked(w.parent)) {
            const POINT origin = ClientOriginLocked(*parent);
            p.x += origin.x;
            p.y += origin.y;
        }
    }
    return p;
}

POINT ClientOriginLocked(const WindowObject& w) {
    const POINT p = WindowOriginLocked(w);
    const RECT in = InsetsLocked(w);
    return POINT{p.x + in.left, p.y + in.top};
}

}  // namespace win32::core
