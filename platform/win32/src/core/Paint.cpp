// Invalid regions and WM_PAINT generation.
#include "win32/Paint.h"

#include "Core.h"
#include "Damage.h"
#include "Geometry.h"
#include "Visibility.h"
#include "win32/Clock.h"
#include "win32/Gdi.h"
#include "win32/MessageQueue.h"
#include "win32/Rect.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held. Adds rect (client coordinates of w) to
// w's update region; children under it follow unless w clips them. False when
// nothing was added (a hidden window, an empty area): nobody needs waking then.
bool InvalidateLocked(WindowObject& w, const RECT* rect, bool erase, bool allChildren) {
    if (w.redrawOff || !VisibleLocked(w)) return false;
    const RECT client = ClientRectLocked(w);
    RECT area = client;
    if (rect && !IntersectRect(&area, rect, &client)) return false;
    if (IsRectEmpty(&area)) return false;
    // One bounding rectangle stands for all pending areas: (0,0,10,10) and (90,90,100,100) become
    // (0,0,100,100).
    if (w.updatePending)
        UnionRect(&w.updateRect, &w.updateRect, &area);
    else
        w.updateRect = area;
    w.updatePending = true;
    // Once asked for, erasing stays due until the window is validated or has erased itself, even
    // if later calls do not ask for it.
    w.updateErase = w.updateErase || erase;
    if (ThreadQueue* q = QueueLocked(w.thread))
        if (std::find(q->invalid.begin(), q->invalid.end(), w.handle) == q->invalid.end())
            q->invalid.push_back(w.handle);
    const POINT origin = ClientOriginLocked(w);
    RECT onScreen = area;
    OffsetRect(&onScreen, origin.x, origin.y);
    DamageLocked(w, onScreen);  // after the window joined the list: the watcher is painted after it
    if (!allChildren && (w.style & WS_CLIPCHILDREN)) return true;
    for (HWND h : w.children) {
        WindowObject* c = FindLocked(h);
        if (!c) continue;
        RECT inChild{};
        if (!IntersectRect(&inChild, &area, &c->rect)) continue;
        const POINT childOrigin = ClientOriginLocked(*c);
        // Moves the area from the parent's client coordinates to the child's: with origins
        // (100,100) and (120,130), the point (20,30) becomes (0,0).
        OffsetRect(&inChild, origin.x - childOrigin.x, origin.y - childOrigin.y);
        InvalidateLocked(*c, &inChild, erase, allChildren);
    }
    return true;
}

// A null window means the whole of every top-level window, and rect is then ignored. False is
// returned only for an unknown handle, not when there was nothing to add.
bool Invalidate(HWND hwnd, const RECT* rect, bool erase, bool allChildren) {
    bool added = false;
    {
        std::lock_guard lock(TheCore().mutex);
        if (!hwnd) {
            for (HWND top : TheCore().topLevel)
                added = InvalidateLocked(*FindLocked(top), nullptr, erase, allChildren) || added;
        } else {
            WindowObject* w = FindLocked(hwnd);
            if (!w) return false;
            added = InvalidateLocked(*w, rect, erase, allChildren);
        }
    }
    // Done after the lock is released, and once for the whole tree.
    if (added) win32::WakeWaiters();
    return true;
}

// Paints a window before its children. State and child list are copied under the lock and the
// messages sent without it, since the window procedure calls back into functions that take it. A
// child destroyed meanwhile fails the lookup and is skipped.
void PaintNow(HWND hwnd, bool children) {
    bool pending = false;
    std::vector<HWND> kids;
    {
        const LockedWindow w(hwnd);
        if (!w) return;
        // Hidden, it and its children wait to be shown: the walk leaves them.
        if (!w->Visible()) return;
        pending = w->updatePending && VisibleLocked(*w);
        if (children) kids = w->children;
    }
    if (pending) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        ValidateRect(hwnd, nullptr);  // a procedure that did not would be painted forever
    }
    for (HWND h : kids) PaintNow(h, true);
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return Invalidate(hwnd, rect, erase != FALSE, false) ? TRUE : FALSE;
}

// Takes rect off the update area only where one rectangle remains. From (0,0,100,100), validating
// (0,0,100,40) leaves (0,40,100,100), while the corner (0,0,50,50) leaves everything pending. A
// null rect or one covering the whole area clears it, along with the erase flag.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    const LockedWindow w(hwnd);
    if (!w) return FALSE;
    if (!w->updatePending) return TRUE;
    RECT left{};
    if (rect && SubtractRect(&left, &w->updateRect, rect)) {
        w->updateRect = left;
        return TRUE;
    }
    w->updatePending = false;
    w->updateErase = false;
    w->updateRect = RECT{};
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    PaintNow(hwnd, true);
    return TRUE;
}

// The rectangle is copied out first, then the background erased if asked for and due. The update
// area itself stays pending.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    bool pending = false, needsErase = false;
    {
        const LockedWindow w(hwnd);
        if (!w) return FALSE;
        pending = w->updatePending;
        needsErase = w->updateErase;
        if (rect) *rect = pending ? w->updateRect : RECT{};
    }
    if (pending && erase && needsErase) {
        const HDC dc = GetDC(hwnd);
        const bool erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
        ReleaseDC(hwnd, dc);
        if (erased) {
            // The window is looked up again because its procedure may have destroyed it; the flag
            // is cleared only if the procedure reported that it erased.
            if (const LockedWindow w{hwnd}) w->updateErase = false;
        }
    }
    return pending ? TRUE : FALSE;
}

// The order lets one call invalidate and paint at once. The region argument is ignored, so only
// rect limits the area.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    if (flags & RDW_INVALIDATE) Invalidate(hwnd, rect, (flags & RDW_ERASE) != 0, (flags & RDW_ALLCHILDREN) != 0);
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd, (flags & RDW_NOCHILDREN) == 0);
    return TRUE;
}

namespace win32::detail {

bool UpdateNeedsErase(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w && w->updatePending && w->updateErase;
}

}  // namespace win32::detail
