// Parents, owners, children and z-order.
#include <algorithm>

#include "Core.h"
#include "win32/Errors.h"
#include "win32/Threads.h"
#include "win32/Window.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held.
void CollectDescendantsLocked(HWND parent, std::vector<HWND>* out) {
    const WindowObject* w = FindLocked(parent);
    if (!w) return;
    // Each child is followed at once by its own descendants. If the parent has B and C, and B has
    // D, the order is B, D, C.
    for (HWND child : w->children) {
        out->push_back(child);
        CollectDescendantsLocked(child, out);
    }
}

// Runs proc over hwnds while each is still a window; stops when proc returns FALSE.
BOOL Enumerate(const std::vector<HWND>& hwnds, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    // The handles are a copy taken earlier and the core mutex is not held here, so proc may
    // create, move or destroy windows. Ones destroyed on the way are skipped; ones created on the
    // way are not visited.
    for (HWND h : hwnds)
        if (IsWindow(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

}  // namespace

// Falls back to the owner for a window without a parent, unlike GetAncestor with GA_PARENT, which
// reports the parent alone.
HWND GetParent(HWND hwnd) {
    const LockedWindow w(hwnd, IfGone::SetError);
    return w ? w->ParentOrOwner() : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    const LockedWindow w(child);
    // A window cannot go under itself or its own descendant. Such a cycle would keep the climb in
    // GetAncestor and the recursion in CollectDescendantsLocked from ending.
    if (!w || (newParent && (!FindLocked(newParent) || newParent == child || IsDescendantLocked(child, newParent)))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND old = w->parent;
    // The window leaves its old sibling list while w->parent still names the old parent; both
    // parents are then reported as changed.
    if (auto* siblings = SiblingsLocked(*w)) std::erase(*siblings, child);
    ChildrenChangedLocked(old);
    ChildrenChangedLocked(newParent);
    w->parent = newParent;
    if (newParent) {
        w->style |= WS_CHILD;
        w->style &= ~WS_POPUP;
        // The front of a list is the top of the z-order, so the window lands above its new
        // siblings.
        FindLocked(newParent)->children.insert(FindLocked(newParent)->children.begin(), child);
    } else {
        w->style &= ~WS_CHILD;
        w->style |= WS_POPUP;
        TheCore().topLevel.insert(TheCore().topLevel.begin(), child);
    }
    // Null for a window that was top-level before, as well as on failure; only the failure path
    // sets the last error.
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    const LockedWindow found(hwnd);
    const WindowObject* w = found.get();
    if (!w) return nullptr;
    switch (flags) {
        case GA_PARENT: return w->parent;
        case GA_ROOT:
            while (w->parent) w = FindLocked(w->parent);
            return w->handle;
        case GA_ROOTOWNER:
            while (w->parent || w->owner) w = FindLocked(w->parent ? w->parent : w->owner);
            return w->handle;
        default: return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return nullptr;
    // Child and owner are answered from the window itself; the remaining commands need the list it
    // shares with its siblings.
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    if (cmd == GW_ENABLEDPOPUP) return nullptr;
    const std::vector<HWND>* siblings = SiblingsLocked(*w);
    if (!siblings || siblings->empty()) return nullptr;
    const auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (cmd) {
        case GW_HWNDFIRST: return siblings->front();
        case GW_HWNDLAST: return siblings->back();
        // Next means further down the z-order, towards the back of the list. The end test comes
        // first because it + 1 is not valid on end().
        case GW_HWNDNEXT: return (it == siblings->end() || it + 1 == siblings->end()) ? nullptr : *(it + 1);
        case GW_HWNDPREV: return (it == siblings->end() || it == siblings->begin()) ? nullptr : *(it - 1);
        default: return nullptr;
    }
}

HWND GetNextWindow(HWND hwnd, UINT cmd) { return GetWindow(hwnd, cmd); }

HWND GetTopWindow(HWND hwnd) {
    // With a window given, this is its topmost child; with null, the topmost top-level window.
    if (hwnd) return GetWindow(hwnd, GW_CHILD);
    std::lock_guard lock(TheCore().mutex);
    const auto& top = TheCore().topLevel;
    return top.empty() ? nullptr : top.front();
}

BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard lock(TheCore().mutex);
    return IsDescendantLocked(parent, hwnd) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> all;
    {
        std::lock_guard lock(TheCore().mutex);
        // A null parent lists every top-level window along with its descendants, not just the top
        // level as EnumWindows does.
        if (parent)
            CollectDescendantsLocked(parent, &all);
        else
            for (HWND top : TheCore().topLevel) {
                all.push_back(top);
                CollectDescendantsLocked(top, &all);
            }
    }
    return Enumerate(all, proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> mine;
    {
        std::lock_guard lock(TheCore().mutex);
        for (HWND top : TheCore().topLevel)
            if (FindLocked(top)->thread == threadId) mine.push_back(top);
    }
    return Enumerate(mine, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> tops;
    {
        std::lock_guard lock(TheCore().mutex);
        tops = TheCore().topLevel;
    }
    return Enumerate(tops, proc, lParam);
}

HWND GetDesktopWindow() {
    // The desktop is no window of ours; a fixed value that no table ever hands out.
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x10010));
}

// A null argument matches anything. Class names are compared in lower case, titles exactly, and
// the topmost match wins because the list is walked in z-order.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    const std::string wantedClass = className ? Lower(className) : std::string();
    std::lock_guard lock(TheCore().mutex);
    for (HWND top : TheCore().topLevel) {
        const WindowObject* w = FindLocked(top);
        if (className && Lower(w->cls->name) != wantedClass) continue;
        if (windowName && w->text != windowName) continue;
        return top;
    }
    return nullptr;
}

// The copy is ordered by id, the z-order kept among equal ids, so a look is a binary
// search and finds the first in z-order, as Win32's walk does.
HWND GetDlgItem(HWND dlg, int id) {
    const LockedWindow w(dlg, IfGone::SetError);
    if (!w) return nullptr;
    WindowRare::ChildIds& known = w->RareToWrite().childIds;
    // The sorted copy is reused while its length equals the number of children. This test alone
    // does not notice a new order or a changed id at the same count; SetParent reports its changes
    // through ChildrenChangedLocked.
    if (known.ids.size() != w->children.size()) {
        std::vector<std::pair<int, HWND>> byId;
        byId.reserve(w->children.size());
        for (HWND child : w->children) byId.emplace_back(static_cast<int>(FindLocked(child)->id), child);
        std::ranges::stable_sort(byId, {}, &std::pair<int, HWND>::first);
        known.children.clear();
        known.ids.clear();
        known.children.reserve(byId.size());
        known.ids.reserve(byId.size());
        for (const auto& [childId, child] : byId) {
            // The two vectors run in parallel: position n in one belongs to position n in the
            // other, so they must be filled and cleared together.
            known.ids.push_back(childId);
            known.children.push_back(child);
        }
    }
    // Children with ids 5, 2, 5 from the top are stored as 2, 5, 5. A search for 5 stops at
    // position 1, which is the upper of the two.
    const auto found = std::ranges::lower_bound(known.ids, id);
    if (found != known.ids.end() && *found == id) return known.children[found - known.ids.begin()];
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    const LockedWindow w(hwnd);
    return w && w->IsChildWindow() ? static_cast<int>(w->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    const LockedWindow w(hwnd);
    if (!w) return 0;
    // Windows here belong to the current process, so its id serves for each of them. The output is
    // left untouched when the window is gone.
    if (processId) *processId = GetCurrentProcessId();
    return w->thread;
}
