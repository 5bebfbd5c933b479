#pragma once
// A shown form's windows as a test reads them: places and sizes in pixels, and the
// form drawn as the presenter shows it. For test programs that link the presenter.

#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "win32/Paint.h"
#include "win32/Window.h"

namespace fenlo_test {

// The place of a control in its parent's client area, in pixels.
inline RECT PlaceOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    POINT origin{0, 0};
    ClientToScreen(GetParent(control), &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

// The outer size of a window in pixels.
inline SIZE SizeOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// A window drawn as the presenter shows it, and where its client area starts in it.
inline win32::Canvas ClientRender(HWND window, POINT& clientOrigin) {
    RECT w{};
    GetWindowRect(window, &w);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    clientOrigin = POINT{origin.x - w.left, origin.y - w.top};
    return present::RenderWindow(window);
}

}  // namespace fenlo_test
