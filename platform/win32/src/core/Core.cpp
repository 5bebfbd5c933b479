/*
 * Looks up windows, thread queues and sibling lists in the shared tables, hands out handle values,
 * and hashes and compares names without regard to case. Functions ending in Locked expect the
 * caller to hold the core mutex; Find, FindCallersWindow and TargetOf lock it themselves, so they
 * must not be called with it held. Deliver goes through TargetOf, which gathers the procedure
 * under the lock, and makes the call after the lock is released.
 */
#include "Core.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace win32::core {

Core& MakeCore() { return NeverDestroyed<Core>(); }

// Yields 0x10000, 0x10004, 0x10008 and so on. CallersWindow shifts handles right by 2 to pick a
// slot, so the step of 4 puts consecutive windows in neighbouring slots.
std::uintptr_t NewHandleValue() {
    static std::atomic<std::uintptr_t> next{0x10000};
    return next.fetch_add(4);
}

ThreadQueue* QueueLocked(DWORD threadId) {
    auto& queues = TheCore().queues;
    const auto it = queues.find(threadId);
    return it == queues.end() ? nullptr : it->second.get();
}

// Climbs the parent links from hwnd, so a window is not its own descendant, and a chain that
// breaks at a dead parent answers false.
bool IsDescendantLocked(HWND ancestor, HWND hwnd) {
    const WindowObject* w = FindLocked(hwnd);
    while (w && w->parent) {
        if (w->parent == ancestor) return true;
        w = FindLocked(w->parent);
    }
    return false;
}

std::vector<HWND>* SiblingsLocked(const WindowObject& w) {
    if (w.parent) {
        WindowObject* parent = FindLocked(w.parent);
        return parent ? &parent->children : nullptr;
    }
    return &TheCore().topLevel;
}

void ChildrenChangedLocked(HWND parent) {
    if (WindowObject* w = FindLocked(parent); w && w->rare) {
        w->rare->childIds.children.clear();
        w->rare->childIds.ids.clear();
    }
}

std::shared_ptr<WindowObject> Find(HWND hwnd) {
    std::lock_guard lock(TheCore().mutex);
    const auto* entry = EntryLocked(hwnd);
    return entry ? *entry : nullptr;
}

WindowObject* FindCallersWindow(HWND hwnd, FoundWindow& found) {
    if (!hwnd) return nullptr;
    const DWORD me = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    WindowObject* w = FindLocked(hwnd);
    if (!w || w->thread != me) return nullptr;
    // The count is read under the same lock as the lookup, so no removal can slip in between and
    // leave a stale pointer looking current.
    found = {hwnd, w, TheCore().removals.load(std::memory_order_relaxed)};
    return w;
}

DeliveryTarget TargetOf(HWND hwnd) {
    std::lock_guard lock(TheCore().mutex);
    const auto* entry = EntryLocked(hwnd);
    if (!entry) return {};
    return {*entry, (*entry)->proc.load(std::memory_order_relaxed), (*entry)->thread};
}

LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DeliveryTarget target = TargetOf(hwnd);
    return target.proc ? target.proc(hwnd, msg, wParam, lParam) : 0;
}

namespace {
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
}  // namespace

std::size_t CaseBlindHash::operator()(std::string_view name) const {
    // Folds case exactly as CaseBlindEqual does; names that compare equal must hash alike, or the
    // class table would miss them.
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const unsigned char c : name) hash = (hash ^ AsciiLower(c)) * 1099511628211ULL;
    return hash;
}

bool CaseBlindEqual::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace win32::core
