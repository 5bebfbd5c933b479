// Showing, enabling, focus, activation and capture.
#include <algorithm>

#include "Core.h"
#include "Damage.h"
#include "win32/ScreenDamage.h"
#include "win32/Clock.h"
#include "Geometry.h"
#include "Visibility.h"
#include "win32/Errors.h"
#include "win32/MessageQueue.h"
#include "win32/Paint.h"
#include "win32/SystemMetrics.h"

using namespace win32::core;

namespace win32::core {

// Climbs from the window through its parents and stops at the first one that lacks the visible
// style. The climb ends at a window that is not a child, so an owner's visibility plays no part.
// The core mutex must be held, since the walk goes through FindLocked.
bool VisibleLocked(const WindowObject& w) {
    const WindowObject* p = &w;
    while (p) {
        if (!p->Visible()) return false;
        p = p->IsChildWindow() ? FindLocked(p->parent) : nullptr;
    }
    return true;
}

}  // namespace win32::core

namespace {

enum class Size { Keep, Restore, Minimize, Maximize };

Size SizeFor(int cmd) {
    switch (cmd) {
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE: return Size::Minimize;
        case SW_SHOWMAXIMIZED: return Size::Maximize;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
        case SW_SHOWNOACTIVATE:
        case SW_SHOWDEFAULT: return Size::Restore;
        // Commands such as SW_SHOW and SW_SHOWNA change visibility alone, so a minimized or
        // maximized window stays as it is.
        default: return Size::Keep;
    }
}

// SW_MINIMIZE, SW_SHOWNOACTIVATE and SW_SHOWMINNOACTIVE are left out on purpose of the command:
// they change the window without making it active.
bool Activates(int cmd) {
    return cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_SHOWMAXIMIZED || cmd == SW_RESTORE ||
           cmd == SW_SHOWDEFAULT || cmd == SW_SHOWMINIMIZED;
}

// Applies a minimize, maximize or restore; the rectangle change goes through
// SetWindowPos so that WM_SIZE and WM_MOVE follow.
void ChangeSize(HWND hwnd, Size size) {
    if (size == Size::Keep) return;
    RECT target{};
    {
        const LockedWindow w(hwnd);
        if (!w) return;
        const bool normal = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
        if (size == Size::Restore && normal) return;
        if (size == Size::Minimize && (w->style & WS_MINIMIZE)) return;
        if (size == Size::Maximize && (w->style & WS_MAXIMIZE)) return;
        // Saved only when leaving the normal state. A window at rectangle A that is maximized and
        // then minimized still has A here, so a later restore returns to A and not to the
        // maximized rectangle.
        if (normal) w->RareToWrite().normalRect = w->rect;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        if (size == Size::Restore) {
            target = w->NormalRect();
        } else if (size == Size::Minimize) {
            w->style |= WS_MINIMIZE;
            const int bottom = GetSystemMetrics(SM_CYSCREEN);
            // A minimized window sits in the bottom left corner of the screen. With a screen
            // height of 768 and a minimum height of 30, it spans 738 to 768.
            target = RECT{0, bottom - GetSystemMetrics(SM_CYMIN), GetSystemMetrics(SM_CXMIN), bottom};
        } else {
            w->style |= WS_MAXIMIZE;
            if (const WindowObject* parent = w->IsChildWindow() ? FindLocked(w->parent) : nullptr) {
                // A maximized child fills its parent's client area; the screen metrics below are
                // for top-level windows.
                target = ClientRectLocked(*parent);
            } else {
                // The maximized size is larger than the screen by one frame on each side. With
                // 1032 against 1024 the frame is 4, so the window runs from -4 to 1028 and its
                // borders fall outside the screen.
                const int frame = (GetSystemMetrics(SM_CXMAXIMIZED) - GetSystemMetrics(SM_CXSCREEN)) / 2;
                target = RECT{-frame, -frame, GetSystemMetrics(SM_CXMAXIMIZED) - frame,
                              GetSystemMetrics(SM_CYMAXIMIZED) - frame};
            }
        }
    }
    // Called after the lock scope has closed, because the messages that follow run window
    // procedures, which may call back into these functions.
    SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves the focus out of a window that is hidden, disabled or destroyed.
void FocusAwayFrom(HWND hwnd) {
    const HWND focus = GetFocus();
    // GetFocus answers for the calling thread, so a focus held by another thread's queue is not
    // moved. A focused descendant counts too, since it is hidden or disabled along with hwnd.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
        const HWND parent = GetAncestor(hwnd, GA_PARENT);
        // For a top-level window the parent is null, and SetFocus(nullptr) clears the focus.
        SetFocus(parent);
    }
}

}  // namespace

// Returns whether the window was visible before the call, not whether the call succeeded. Order
// matters: visibility first, then the size change, then activation.
BOOL ShowWindow(HWND hwnd, int cmd) {
    bool wasVisible = false;
    bool topLevel = false;
    {
        const LockedWindow w(hwnd, IfGone::SetError);
        if (!w) return FALSE;
        wasVisible = w->Visible();
        topLevel = !w->IsChildWindow();
    }
    const bool show = cmd != SW_HIDE;
    if (show != wasVisible) {
        // Sent while the style still holds the old state and with no lock held. The handler may
        // destroy the window, which is why it is looked up again below.
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // Whether the change reaches the screen: not under a hidden parent (a page's
        // controls made visible while the page is hidden), where nothing is drawn.
        bool onScreen = false;
        {
            const LockedWindow w(hwnd);
            if (!w) return wasVisible ? TRUE : FALSE;
            // Measured before and after the style flips, because a hide is on screen only before
            // and a show only after. Under a hidden parent both answers are false, and neither the
            // wake nor the redraw happens.
            onScreen = VisibleLocked(*w);
            if (!show) LeavesScreenLocked(*w);
            DamageWindowLocked(*w);  // where it was, while hiding
            if (show)
                w->style |= WS_VISIBLE;
            else
                w->style &= ~WS_VISIBLE;
            onScreen = onScreen || VisibleLocked(*w);
            DamageWindowLocked(*w);  // where it is now, when shown
        }
        if (onScreen) win32::WakeWaiters();
        if (show && onScreen) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        // Runs once WS_VISIBLE is cleared and the lock is released, since moving the focus sends
        // messages.
        if (!show) FocusAwayFrom(hwnd);
    }
    // Outside the visibility test, so SW_RESTORE or SW_SHOWMAXIMIZED also works on a window that
    // is already visible.
    if (show) ChangeSize(hwnd, SizeFor(cmd));
    if (show && topLevel && Activates(cmd)) SetActiveWindow(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w && VisibleLocked(*w) ? TRUE : FALSE;
}

// Returns TRUE if the window was disabled before the call. The style is set under the lock; the
// messages go out after it is released.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled = false;
    {
        const LockedWindow w(hwnd, IfGone::SetError);
        if (!w) return FALSE;
        wasDisabled = !w->Enabled();
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    // True only when the state really changed: disabled before and now enabled (true == true), or
    // enabled before and now disabled (false == false). Repeating the same state sends nothing.
    if (wasDisabled == (enable != FALSE)) {
        if (!enable) FocusAwayFrom(hwnd);
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w && w->Enabled() ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// Moves the calling thread's focus and returns the previous holder. Each SendMessage may run code
// that destroys windows or moves the focus again, so the state is read afresh after it and not
// carried over.
HWND SetFocus(HWND hwnd) {
    const DWORD me = CurrentThread();
    if (hwnd) {
        const LockedWindow w(hwnd);
        // A thread can give the focus only to its own windows; the last error tells a foreign
        // window from one that is gone.
        if (!w || w->thread != me) {
            SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
    }
    if (hwnd) {
        const HWND root = GetAncestor(hwnd, GA_ROOT);
        // The root is activated before the old focus is read, because WM_ACTIVATE handlers may set
        // a focus themselves, and that one must then get WM_KILLFOCUS.
        if (GetActiveWindow() != root) SetActiveWindow(root);
    }
    HWND old = nullptr;
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(me);
        if (!q) return nullptr;
        old = q->focus;
    }
    if (old == hwnd) return old;
    // Focus marks and carets are drawn from the focus.
    for (HWND changed : {old, hwnd})
        if (changed) win32::DamageWindow(changed);
    // The queue still names the old window at this point, so GetFocus inside the WM_KILLFOCUS
    // handler returns the window that is losing it.
    if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(me);
        if (!q) return nullptr;
        // The handler above may have destroyed hwnd; the focus then becomes null and not a dead
        // handle.
        q->focus = FindLocked(hwnd) ? hwnd : nullptr;
    }
    // Skipped when the focus is no longer at hwnd, so a window is not told it has a focus it
    // lacks.
    if (hwnd && GetFocus() == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    const ThreadQueue* q = QueueLocked(me);
    return q ? q->focus : nullptr;
}

// Makes a top-level window of the calling thread active, or none when hwnd is null. Returns the
// previous one; null can also mean that the request was refused.
HWND SetActiveWindow(HWND hwnd) {
    const DWORD me = CurrentThread();
    HWND old = nullptr;
    {
        const LockedWindow w(hwnd);
        ThreadQueue* q = QueueLocked(me);
        if (!q || (hwnd && (!w || w->thread != me || w->IsChildWindow()))) return nullptr;
        old = q->active;
        if (old == hwnd) return old;
        q->active = hwnd;
        // Clearing the active window leaves the foreground window as it was.
        if (hwnd) TheCore().foreground = hwnd;
        for (HWND changed : {old, hwnd})  // the caption shows its real state again
            if (WindowObject* c = FindLocked(changed); c && c->rare) c->rare->flashed = false;
    }
    for (HWND changed : {old, hwnd})  // the caption's colour
        if (changed) win32::DamageWindow(changed);
    // Both messages go out after the queue has changed, so GetActiveWindow in either handler
    // already gives the new window. This differs from WM_KILLFOCUS in SetFocus.
    if (old) SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    if (hwnd) SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() {
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    const ThreadQueue* q = QueueLocked(me);
    return q ? q->active : nullptr;
}

// Accepts a child as well and works on its root.
BOOL SetForegroundWindow(HWND hwnd) {
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!root) return FALSE;
    DWORD thread = 0;
    {
        std::lock_guard lock(TheCore().mutex);
        TheCore().foreground = root;
        thread = FindLocked(root)->thread;
    }
    // For another thread's window only the foreground entry changes; this call does not touch that
    // thread's active window and sends it no WM_ACTIVATE.
    if (thread == CurrentThread()) SetActiveWindow(root);
    return TRUE;
}

HWND GetForegroundWindow() {
    std::lock_guard lock(TheCore().mutex);
    return TheCore().foreground;
}

BOOL BringWindowToTop(HWND hwnd) {
    if (!SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)) return FALSE;
    // The z-order change applies to any window, but activation needs a root window of the calling
    // thread.
    if (GetAncestor(hwnd, GA_ROOT) == hwnd && GetWindowThreadProcessId(hwnd, nullptr) == CurrentThread())
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
    const HWND active = GetActiveWindow();
    bool drawnActive = false;
    {
        const LockedWindow w(hwnd);
        if (!w) return FALSE;
        WindowRare& rare = w->RareToWrite();
        // A flash inverts the caption, so it was drawn active when exactly one of "is active" and
        // "is flashed" holds. An active window answers TRUE on its first flash and FALSE on the
        // second.
        drawnActive = (hwnd == active) != rare.flashed;
        // TRUE toggles the flash and FALSE ends it. Two calls with TRUE on an unflashed window go
        // to flashed and back, while flashes rises by 2.
        rare.flashed = invert && !rare.flashed;
        if (invert) ++rare.flashes;
    }
    win32::DamageWindow(hwnd);  // the screen shows the flash
    return drawnActive ? TRUE : FALSE;
}

namespace win32 {

WindowFlash FlashOf(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w ? WindowFlash{w->Rare().flashed, w->Rare().flashes} : WindowFlash{};
}

}  // namespace win32

HWND SetCapture(HWND hwnd) {
    const DWORD me = CurrentThread();
    HWND old = nullptr;
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(me);
        // An unknown handle, null included, leaves the present capture alone; giving it up goes
        // through ReleaseCapture.
        if (!q || !FindLocked(hwnd)) return nullptr;
        old = q->capture;
        q->capture = hwnd;
    }
    // The loser is told after the lock is released, with the new holder in lParam. Setting the
    // same window again sends nothing.
    if (old && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    const DWORD me = CurrentThread();
    HWND old = nullptr;
    {
        std::lock_guard lock(TheCore().mutex);
        ThreadQueue* q = QueueLocked(me);
        if (!q) return FALSE;
        old = q->capture;
        // Cleared before the message is sent, so GetCapture in the WM_CAPTURECHANGED handler
        // already returns null unless a new capture was set.
        q->capture = nullptr;
    }
    if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    const ThreadQueue* q = QueueLocked(me);
    return q ? q->capture : nullptr;
}
