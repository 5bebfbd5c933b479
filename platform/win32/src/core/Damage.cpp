// Screen damage per top-level window, and waking the thread's watcher.
#include "Damage.h"

#include <algorithm>

#include "Geometry.h"
#include "Visibility.h"
#include "win32/Clock.h"
#include "win32/Rect.h"
#include "win32/ScreenDamage.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held.
WindowObject* TopLevelLocked(const WindowObject& w) {
    const WindowObject* p = &w;
    while (p && p->IsChildWindow()) p = FindLocked(p->parent);
    return const_cast<WindowObject*>(p);
}

// Must be called with the core mutex held. The watcher gets WM_PAINT as soon as
// the queue holds nothing else; it is not visible, so it is put on the list
// directly.
void WakeWatcherLocked(DWORD thread) {
    ThreadQueue* q = QueueLocked(thread);
    if (!q || !q->damageWatcher) return;
    WindowObject* watcher = FindLocked(q->damageWatcher);
    if (!watcher) {
        q->damageWatcher = nullptr;
        return;
    }
    watcher->updatePending = true;
    watcher->updateRect = RECT{0, 0, 1, 1};
    std::erase(q->invalid, watcher->handle);
    q->invalid.push_back(watcher->handle);  // after the windows it will draw
}

}  // namespace

namespace win32::core {

void DamageLocked(const WindowObject& w, RECT screen) {
    if (IsRectEmpty(&screen) || !VisibleLocked(w)) return;
    WindowObject* top = TopLevelLocked(w);
    if (!top) return;
    RECT& damage = TheCore().damage[top->handle];
    if (IsRectEmpty(&damage))
        damage = screen;
    else
        UnionRect(&damage, &damage, &screen);
    WakeWatcherLocked(top->thread);
}

void DamageWindowLocked(const WindowObject& w) {
    if (!VisibleLocked(w)) return;  // before the origin's walk: a hidden page's controls change often
    const POINT origin = WindowOriginLocked(w);
    DamageLocked(
        w, RECT{origin.x, origin.y, origin.x + (w.rect.right - w.rect.left), origin.y + (w.rect.bottom - w.rect.top)});
}

void LeavesScreenLocked(const WindowObject& w) {
    if (w.IsChildWindow() || !VisibleLocked(w)) return;
    DamageWindowLocked(w);
    if (ThreadQueue* q = QueueLocked(w.thread); q && q->damageWatcher) q->topLevelLeft = true;
}

}  // namespace win32::core

namespace win32 {

void SetDamageWatcher(HWND watcher) {
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    if (ThreadQueue* q = QueueLocked(me)) q->damageWatcher = watcher;
}

RECT TakeDamage(HWND topLevel) {
    std::lock_guard lock(TheCore().mutex);
    auto it = TheCore().damage.find(topLevel);
    if (it == TheCore().damage.end()) return RECT{};
    const RECT damage = it->second;
    TheCore().damage.erase(it);
    return damage;
}

void DamageWindow(HWND hwnd) {
    {
        const LockedWindow w(hwnd);
        if (!w) return;
        DamageWindowLocked(*w);
    }
    WakeWaiters();
}

}  // namespace win32
