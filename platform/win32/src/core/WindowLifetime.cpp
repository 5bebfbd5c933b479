// Creating and destroying windows.
#include <algorithm>
#include <atomic>
#include <mutex>

#include "Core.h"
#include "Damage.h"
#include "Geometry.h"
#include "win32/Clock.h"
#include "win32/Dialogs.h"
#include "win32/Errors.h"
#include "win32/Gdi.h"
#include "win32/Menus.h"
#include "win32/MessageQueue.h"
#include "win32/SystemMetrics.h"

using namespace win32::core;

namespace {

// Brings windows into being and takes them down again. CreateWindowEx fills in a record, links it
// into the core tables and then sends the creation messages, whose handlers may refuse or destroy
// the window. DestroyWindow hides the window, destroys the windows it owns, marks the whole
// subtree, sends WM_DESTROY parent first and WM_NCDESTROY children first, and lets Finalize drop
// each window from the tables. The tables are changed under the core mutex, while messages and
// destroy hooks run outside it because they may call back in.
void RegisterBuiltinClasses() {
    static std::once_flag once;
    // A second thread creating a window waits here until registration is done, so its class lookup
    // can't miss a built-in class.
    std::call_once(once, [] {
        WNDCLASSEX dialog{};
        dialog.cbSize = sizeof(dialog);
        dialog.lpfnWndProc = DefDlgProc;
        dialog.cbWndExtra = DLGWINDOWEXTRA;
        // A class background may be a system color index plus one instead of a brush; the added
        // one keeps index 0 apart from a null brush.
        dialog.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
        dialog.lpszClassName = "#32770";
        RegisterClassWithAtom(dialog, 0x8002);
        win32::detail::RegisterControlClasses();
    });
}

// Where an overlapped window with CW_USEDEFAULT goes: cascading from the top left.
RECT DefaultRect(int x, int y, int width, int height) {
    static std::atomic<int> cascade{0};
    // Offsets run 0, 26 and so on up to 182, then start over. The fourth call gets 3 * 26 = 78,
    // which puts the window at 118, 118. The counter is atomic because several threads may create
    // windows at once.
    const int step = (cascade.fetch_add(1) % 8) * 26;
    // A default x replaces y too, and a default width replaces the height, whatever the caller
    // passed for them.
    if (x == CW_USEDEFAULT) {
        x = 40 + step;
        y = 40 + step;
    }
    if (width == CW_USEDEFAULT) {
        width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    return RECT{x, y, x + width, y + height};
}

// Marks hwnd and its descendants as being destroyed; returns them parent first.
void MarkDestroyingLocked(HWND hwnd, std::vector<HWND>* order) {
    WindowObject* w = FindLocked(hwnd);
    if (!w) return;
    // Marking happens before any destroy message goes out, so a handler that calls DestroyWindow
    // again on a marked window is turned away by the check of life.
    w->life = Life::Destroying;
    order->push_back(hwnd);
    for (HWND child : w->children) MarkDestroyingLocked(child, order);
}

// Removes a window whose WM_NCDESTROY has been sent from every table.
void Finalize(HWND hwnd) {
    std::shared_ptr<const std::vector<std::function<void(HWND)>>> hooks;
    {
        std::lock_guard lock(TheCore().mutex);
        // Only the pointer is taken under the lock. AddDestroyHook puts a new list in place and
        // never alters this one, so the loop can run unlocked.
        hooks = TheCore().destroyHooks;
    }
    if (hooks)
        for (const auto& hook : *hooks) hook(hwnd);
    KillWindowTimers(hwnd);

    std::shared_ptr<WindowObject> w;
    {
        std::lock_guard lock(TheCore().mutex);
        auto& core = TheCore();
        const auto it = core.windows.find(hwnd);
        if (it == core.windows.end()) return;
        // This reference keeps the record alive once it has left the table, so its menus, font and
        // extra state can be released after the lock.
        w = it->second;
        if (auto* siblings = SiblingsLocked(*w)) std::erase(*siblings, hwnd);
        ChildrenChangedLocked(w->parent);
        core.windows.erase(it);
        core.removals.fetch_add(1, std::memory_order_release);
        w->life = Life::Dead;
        // The thread's queue must forget the handle as well, or focus, activation and capture
        // would go on naming a window that no longer exists.
        if (ThreadQueue* q = QueueLocked(w->thread)) {
            if (q->focus == hwnd) q->focus = nullptr;
            if (q->active == hwnd) q->active = nullptr;
            if (q->capture == hwnd) q->capture = nullptr;
            std::erase(q->invalid, hwnd);
        }
        if (core.foreground == hwnd) core.foreground = nullptr;
        core.damage.erase(hwnd);
    }
    // Owned resources go outside the lock: their destructors may call back.
    if (!w->IsChildWindow() && w->menu) DestroyMenu(w->menu);
    if (w->rare && w->rare->systemMenu) DestroyMenu(w->rare->systemMenu);
    if (w->rare && w->rare->dialogFont) DeleteObject(w->rare->dialogFont);
    w->extra.reset();
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND hwndParent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    RegisterBuiltinClasses();
    const auto cls = FindClass(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    // A message-only parent is treated as no parent, so a window without WS_CHILD is then listed
    // among the top-level ones.
    if (hwndParent == HWND_MESSAGE) hwndParent = nullptr;
    // A child must have an existing parent. Other windows may go without one, but a handle that is
    // given must be valid.
    if ((child && !IsWindow(hwndParent)) || (!child && hwndParent && !IsWindow(hwndParent))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (!child && !(style & WS_POPUP)) style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped

    // The show, minimize and maximize bits are remembered here and kept out of the record, so the
    // window stays hidden and in its normal state while the creation messages run. ShowWindow
    // applies them at the end.
    const DWORD requested = style;
    auto w = std::make_shared<WindowObject>();
    w->handle = reinterpret_cast<HWND>(NewHandleValue());
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->instance = instance;
    w->thread = CurrentThread();
    if (cls->wndExtra > 0) w->RareToWrite().extraBytes.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    if (child) {
        w->parent = hwndParent;
        // For a child this argument is a plain id number; for other windows it is a menu, which
        // Finalize destroys with the window.
        w->id = reinterpret_cast<LONG_PTR>(menuOrId);
        // Children don't cascade: a default position becomes 0, 0 and a default size becomes
        // empty.
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        w->rect = RECT{x, y, x + width, y + height};
    } else {
        // The owner is the root window above the given handle, so passing a button makes its
        // top-level window the owner.
        w->owner = hwndParent ? GetAncestor(hwndParent, GA_ROOT) : nullptr;
        w->menu = menuOrId;
        w->rect = (x == CW_USEDEFAULT || width == CW_USEDEFAULT) ? DefaultRect(x, y, width, height)
                                                                 : RECT{x, y, x + width, y + height};
    }
    const HWND hwnd = w->handle;
    {
        std::lock_guard lock(TheCore().mutex);
        auto& core = TheCore();
        if (child) {
            WindowObject* parent = FindLocked(hwndParent);
            // The parent may have been destroyed since the check above. The new record is in no
            // table yet, so it simply goes away with w.
            if (!parent) return nullptr;
            parent->children.push_back(hwnd);  // creation order is tab order
            ChildrenChangedLocked(hwndParent);
        } else {
            // The front of the list is the top of the stacking order.
            core.topLevel.insert(core.topLevel.begin(), hwnd);
        }
        // The handle can be looked up only from here on, so this has to come before the first
        // message.
        core.windows.emplace(hwnd, w);
    }

    // The structure lists height before width and y before x. Its style still holds the show bits
    // that the record lacks, and changes a handler makes to it don't reach the record.
    CREATESTRUCT cs{param,      instance,  menuOrId, hwndParent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the window; after the first refusal
    // WM_CREATE isn't sent. The error is set after DestroyWindow so that the teardown can't
    // overwrite it.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!IsWindow(hwnd)) return nullptr;  // destroyed itself while being created
    RECT client{};
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    RECT r{};
    if (const LockedWindow o{hwnd}) r = o->rect;
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    // Maximize is tested first and wins when both state bits were requested.
    if (requested & WS_MAXIMIZE)
        ShowWindow(hwnd, (requested & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
    else if (requested & WS_MINIMIZE)
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    else if (requested & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND hwndParent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, hwndParent, menuOrId, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    std::vector<HWND> order;  // parent first
    std::vector<HWND> owned;
    HWND focus = nullptr;
    const DWORD me = CurrentThread();
    {
        const LockedWindow w(hwnd, IfGone::SetError);
        if (!w) return FALSE;
        if (w->thread != me) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A nested call for a window already being destroyed ends here, without setting an error.
        if (w->life != Life::Alive) return FALSE;
        // The area is recorded as damaged while the window still has its visible bit, hence before
        // the style changes.
        LeavesScreenLocked(*w);
        DamageWindowLocked(*w);
        w->style &= ~WS_VISIBLE;
        if (ThreadQueue* q = QueueLocked(w->thread)) {
            // The focus is only noted here and given up after the lock is released, since SetFocus
            // sends messages. Capture is just cleared.
            if (q->focus == hwnd || IsDescendantLocked(hwnd, q->focus)) focus = q->focus;
            if (q->capture == hwnd || IsDescendantLocked(hwnd, q->capture)) q->capture = nullptr;
        }
        // Owned windows are collected first because destroying them changes the table being walked
        // and sends messages, which needs the lock released.
        for (const auto& [h, o] : TheCore().windows)
            if (o->owner == hwnd && o->life == Life::Alive) owned.push_back(h);
    }
    if (focus) SetFocus(nullptr);
    for (HWND h : owned) DestroyWindow(h);
    {
        std::lock_guard lock(TheCore().mutex);
        // If a handler has already destroyed hwnd by now, order stays empty and the loops below do
        // nothing.
        MarkDestroyingLocked(hwnd, &order);
    }
    win32::WakeWaiters();
    for (HWND h : order) SendMessage(h, WM_DESTROY, 0, 0);
    // Walking backwards takes children before parents: for order P, C, G the messages go to G, C,
    // P. Each window is finalized right after its own message, so its parent still exists at that
    // point.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SendMessage(*it, WM_NCDESTROY, 0, 0);
        Finalize(*it);
    }
    win32::WakeWaiters();  // modal loops waiting for this window to go
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return CallersWindow(hwnd) || LockedWindow(hwnd) ? TRUE : FALSE; }

namespace win32::detail {

void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra) {
    std::unique_ptr<WindowExtra> old;  // destroyed outside the lock
    if (const core::LockedWindow w{hwnd}) {
        old = std::move(w->extra);
        w->extra = std::move(extra);
    }
}

WindowExtra* GetWindowExtra(HWND hwnd) {
    // The state is made and changed on the window's own thread only.
    if (const core::WindowObject* own = core::CallersWindow(hwnd)) return own->extra.get();
    const core::LockedWindow w(hwnd);
    return w ? w->extra.get() : nullptr;
}

void AddDestroyHook(std::function<void(HWND)> f) {
    std::lock_guard lock(core::TheCore().mutex);
    auto& hooks = core::TheCore().destroyHooks;
    // Extends a copy and swaps it in, so a Finalize that is running the old list isn't disturbed;
    // the new hook counts from the next window finalized.
    auto more = hooks ? std::make_shared<std::vector<std::function<void(HWND)>>>(*hooks)
                      : std::make_shared<std::vector<std::function<void(HWND)>>>();
    more->push_back(std::move(f));
    hooks = std::move(more);
}

}  // namespace win32::detail
