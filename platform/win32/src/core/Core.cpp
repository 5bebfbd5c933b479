#include "Core.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace win32::core {

Core& TheCore() {
    // Never destroyed: threads may still end (and clean up) during static destruction.
    static Core* core = new Core;
    return *core;
}

std::uintptr_t NewHandleValue() {
    static std::atomic<std::uintptr_t> next{0x10000};
    return next.fetch_add(4);
}

namespace {

// The table's entry of a window alive or being destroyed, else null. Must be called
// with TheCore().mutex held.
const std::shared_ptr<WindowObject>* EntryLocked(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& windows = TheCore().windows;
    const auto it = windows.find(hwnd);
    if (it == windows.end() || it->second->life == Life::Dead) return nullptr;
    return &it->second;
}

}  // namespace

WindowObject* FindLocked(HWND hwnd) {
    const auto* entry = EntryLocked(hwnd);
    return entry ? entry->get() : nullptr;
}

ThreadQueue* QueueLocked(DWORD threadId) {
    auto& queues = TheCore().queues;
    const auto it = queues.find(threadId);
    return it == queues.end() ? nullptr : it->second.get();
}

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

std::shared_ptr<WindowObject> Find(HWND hwnd) {
    std::lock_guard lock(TheCore().mutex);
    const auto* entry = EntryLocked(hwnd);
    return entry ? *entry : nullptr;
}

LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    std::shared_ptr<WindowObject> keep;  // the procedure may destroy its own window
    {
        std::lock_guard lock(TheCore().mutex);
        const auto* entry = EntryLocked(hwnd);
        if (!entry) return 0;
        keep = *entry;
        proc = keep->proc;
    }
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace win32::core
