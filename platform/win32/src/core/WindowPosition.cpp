// Rectangles, moving and sizing, coordinate mapping, placement, hit testing.
#include <algorithm>

#include "Core.h"
#include "Damage.h"
#include "win32/Clock.h"
#include "Geometry.h"
#include "Visibility.h"
#include "win32/Errors.h"
#include "win32/MessageQueue.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/SystemMetrics.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held.
void ReorderLocked(WindowObject& w, HWND insertAfter) {
    std::vector<HWND>* siblings = SiblingsLocked(w);
    if (!siblings) return;
    // The window leaves the list before the target is searched, so the insert position is right
    // for the shortened list: moving C after A in A, B, C gives A, C, B.
    std::erase(*siblings, w.handle);
    ChildrenChangedLocked(w.parent);
    // HWND_TOP is null, so a null insertAfter raises the window unless the caller passes
    // SWP_NOZORDER.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        siblings->insert(siblings->begin(), w.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        siblings->push_back(w.handle);
    } else {
        // A handle that isn't among the siblings puts the window last.
        auto it = std::find(siblings->begin(), siblings->end(), insertAfter);
        siblings->insert(it == siblings->end() ? siblings->end() : it + 1, w.handle);
    }
    if (insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
}

// Keeps a restored rectangle on the screen: a placement saved on another desktop
// must not put the window where nobody can see it.
RECT OnScreen(RECT r) {
    // Reversed edges are swapped so that the sizes below can't be negative.
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    const LONG sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The size is cut to the screen first, which keeps sw - w from going below 0 and gives clamp a
    // valid range. On a 1920 wide screen, an 800 wide window saved at 1900 moves to 1120.
    const LONG w = std::min(r.right - r.left, sw), h = std::min(r.bottom - r.top, sh);
    const LONG x = std::clamp<LONG>(r.left, 0, sw - w), y = std::clamp<LONG>(r.top, 0, sh - h);
    return RECT{x, y, x + w, y + h};
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    RECT old{};
    {
        const LockedWindow w(hwnd, IfGone::SetError);
        if (!w) return FALSE;
        old = w->rect;
    }
    // Parts the caller doesn't want changed are filled in from the current rectangle, so the
    // handler below sees a complete position and can still alter it.
    if (flags & SWP_NOMOVE) {
        pos.x = old.left;
        pos.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = old.right - old.left;
        pos.cy = old.bottom - old.top;
    }
    // The handler gets a pointer to pos and may change position, size, order and flags. It runs
    // without the lock, as it may call back into these functions.
    if (!(flags & SWP_NOSENDCHANGING)) SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // Clamped after the handler has run, so neither caller nor handler can produce an inverted
    // rectangle.
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    const RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    {
        // Looked up again because the handler may have destroyed the window.
        const LockedWindow w(hwnd);
        if (!w) return FALSE;
        if (pos.flags & SWP_HIDEWINDOW) LeavesScreenLocked(*w);
        // Covers the area being left; the second call below covers the area taken up.
        DamageWindowLocked(*w);
        w->rect = now;
        // In the normal state the current rectangle is the normal one, so a saved copy would be
        // stale. A minimized or maximized window keeps its copy for restoring.
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)) && w->rare) w->rare->normalRect.reset();
        if (!(pos.flags & SWP_NOZORDER)) ReorderLocked(*w, pos.hwndInsertAfter);
        if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
        if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
        DamageWindowLocked(*w);
    }
    win32::WakeWaiters();
    // Tells WM_WINDOWPOSCHANGED what really changed: a move to the same spot is reported as no
    // move, and the size likewise.
    if (now.left == old.left && now.top == old.top) pos.flags |= SWP_NOMOVE;
    if (now.right - now.left == old.right - old.left && now.bottom - now.top == old.bottom - old.top)
        pos.flags |= SWP_NOSIZE;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // A plain move invalidates nothing here; a new size, showing or a frame change redraws the
    // window and its children. Apart from SWP_NOSIZE, the caller's original flags decide, not
    // those the handler left.
    if (!(pos.flags & SWP_NOSIZE) || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)))
        if (!(flags & SWP_NOREDRAW)) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!rect) return FALSE;
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return FALSE;
    // The stored rectangle of a child is relative to its parent, so the screen position is worked
    // out separately and only the size is taken from rect.
    const POINT p = WindowOriginLocked(*w);
    *rect = RECT{p.x, p.y, p.x + (w->rect.right - w->rect.left), p.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect) return FALSE;
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return FALSE;
    *rect = ClientRectLocked(*w);
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    // The insets are the frame's thickness on each side. Insets of 8, 31, 8, 8 turn 0, 0, 200, 100
    // into -8, -31, 208, 108.
    const RECT in = NonClientInsets(style, exStyle, menu != FALSE);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    {
        const LockedWindow f(from);
        // Needs the core mutex, which f is holding, so f must come first. A null handle on either
        // side stands for the screen, with origin 0, 0.
        const WindowObject* t = FindLocked(to);
        if ((from && !f) || (to && !t)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (f) a = ClientOriginLocked(*f);
        if (t) b = ClientOriginLocked(*t);
    }
    // With client origins at 100, 50 and 30, 20 the shift is 70, 30, so point 5, 5 becomes 75, 35.
    const LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    // Checked here because MapWindowPoints returns the packed shift, and 0 is also what a valid
    // window at the screen origin gives.
    if (!point || !IsWindow(hwnd)) return FALSE;
    MapWindowPoints(hwnd, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!point || !IsWindow(hwnd)) return FALSE;
    MapWindowPoints(nullptr, hwnd, point, 1);
    return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    if (!placement) return FALSE;
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    // A window with both state bits reports as minimized.
    placement->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                                    : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = w->NormalRect();
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    if (!placement || !IsWindow(hwnd)) return FALSE;
    // Only a root window is forced onto the screen; a child's rectangle is relative to its parent
    // and stays as given.
    const bool topLevel = GetAncestor(hwnd, GA_ROOT) == hwnd;
    const RECT r = topLevel ? OnScreen(placement->rcNormalPosition) : placement->rcNormalPosition;
    // Restoring first clears the minimized or maximized state, so the rectangle set next becomes
    // the normal one. The wanted state is applied last, on top of it.
    ShowWindow(hwnd, SW_RESTORE);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    const UINT cmd = placement->showCmd;
    // The two normal commands are already done by the restore above, and values beyond SW_MAX are
    // ignored.
    if (cmd <= SW_MAX && cmd != SW_SHOWNORMAL && cmd != SW_RESTORE) ShowWindow(hwnd, static_cast<int>(cmd));
    return TRUE;
}

namespace {

// Must be called with the core mutex held. The deepest visible, enabled child of w
// under the screen point, or w itself.
HWND DeepestLocked(const WindowObject& w, POINT screen) {
    // Child rectangles are relative to the parent's client area, so the screen point is converted
    // anew at each level.
    const POINT origin = ClientOriginLocked(w);
    const POINT client{screen.x - origin.x, screen.y - origin.y};
    for (HWND h : w.children) {
        const WindowObject* c = FindLocked(h);
        // The first hit in list order is followed all the way down. A hidden or disabled child is
        // passed over, so the point goes to a later sibling or to w.
        if (c && c->Visible() && c->Enabled() && PtInRect(&c->rect, client)) return DeepestLocked(*c, screen);
    }
    return w.handle;
}

}  // namespace

HWND WindowFromPoint(POINT screen) {
    std::lock_guard lock(TheCore().mutex);
    for (HWND top : TheCore().topLevel) {
        const WindowObject* w = FindLocked(top);
        // Only visibility counts at this level, so a disabled top-level window is still found.
        if (!w || !w->Visible()) continue;
        if (PtInRect(&w->rect, screen)) return DeepestLocked(*w, screen);
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    const LockedWindow w(parent);
    if (!w) return nullptr;
    const RECT area = ClientRectLocked(*w);
    if (!PtInRect(&area, client)) return nullptr;
    for (HWND h : w->children) {
        const WindowObject* c = FindLocked(h);
        // Unlike WindowFromPoint, this looks at direct children only and accepts hidden and
        // disabled ones.
        if (c && PtInRect(&c->rect, client)) return h;
    }
    return parent;
}
