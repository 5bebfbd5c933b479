#include "HandleMaps.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace mfc::detail {
namespace {

std::mutex g_permanentMutex;  // protects g_permanent
std::unordered_map<HWND, CWnd*> g_permanent;
// Counts changes of g_permanent; changed with the mutex held, read without it.
std::atomic<std::uint64_t> g_permanentChanges{0};

// The calling thread's lookups, by handle: every message to a window of the class
// layer asks for its object, and a window is sent runs of them.
struct FoundObject {
    HWND hwnd = nullptr;
    CWnd* wnd = nullptr;
    std::uint64_t changes = 0;  // g_permanentChanges when it was found
};
// Room for a whole page's controls, as the window layer's own lookups.
thread_local std::array<FoundObject, 256> t_found;

FoundObject& FoundSlot(HWND hwnd) { return t_found[(reinterpret_cast<std::uintptr_t>(hwnd) >> 2) % t_found.size()]; }

struct TempEntry {
    std::unique_ptr<CObject> wrapper;
    TempEntryHooks hooks;
};

// One per thread; only its own thread touches it.
struct TempStore {
    std::map<std::pair<const void*, std::type_index>, TempEntry> entries;
    size_t sizeAfterPurge = 0;

    ~TempStore() {
        for (auto& [key, entry] : entries) entry.hooks.unbind();
    }
};

TempStore& Store() {
    thread_local TempStore store;
    return store;
}

}  // namespace

void MapPermanent(HWND hwnd, CWnd* wnd) {
    std::lock_guard lock(g_permanentMutex);
    g_permanent[hwnd] = wnd;
    g_permanentChanges.fetch_add(1, std::memory_order_release);
}

void UnmapPermanent(HWND hwnd, const CWnd* wnd) {
    std::lock_guard lock(g_permanentMutex);
    const auto it = g_permanent.find(hwnd);
    if (it == g_permanent.end() || it->second != wnd) return;
    g_permanent.erase(it);
    g_permanentChanges.fetch_add(1, std::memory_order_release);
}

CWnd* LookupPermanent(HWND hwnd) {
    FoundObject& found = FoundSlot(hwnd);
    // The map has not changed since: the answer found then holds.
    if (found.hwnd == hwnd && found.changes == g_permanentChanges.load(std::memory_order_acquire)) return found.wnd;
    std::lock_guard lock(g_permanentMutex);
    const auto it = g_permanent.find(hwnd);
    CWnd* wnd = it == g_permanent.end() ? nullptr : it->second;
    found = {hwnd, wnd, g_permanentChanges.load(std::memory_order_relaxed)};
    return wnd;
}

CObject* FindTempWrapper(const void* handle, std::type_index type) {
    TempStore& store = Store();
    const auto it = store.entries.find({handle, type});
    if (it == store.entries.end()) return nullptr;
    if (!it->second.hooks.alive()) {
        it->second.hooks.unbind();
        store.entries.erase(it);
        return nullptr;
    }
    return it->second.wrapper.get();
}

void AddTempWrapper(const void* handle, std::type_index type, std::unique_ptr<CObject> wrapper, TempEntryHooks hooks) {
    TempStore& store = Store();
    // Dead handles are swept as the map doubles, so it stays bounded by the live ones
    // even on threads that never idle.
    if (store.entries.size() >= 2 * store.sizeAfterPurge + 32) PurgeTempWrappers();
    store.entries.insert_or_assign({handle, type}, TempEntry{std::move(wrapper), std::move(hooks)});
}

void PurgeTempWrappers() {
    TempStore& store = Store();
    std::erase_if(store.entries, [](auto& item) {
        if (item.second.hooks.alive()) return false;
        item.second.hooks.unbind();
        return true;
    });
    store.sizeAfterPurge = store.entries.size();
}

void DropTempWrappers(const void* handle) {
    TempStore& store = Store();
    std::erase_if(store.entries, [handle](auto& item) {
        if (item.first.first != handle) return false;
        item.second.hooks.unbind();
        return true;
    });
}

}  // namespace mfc::detail
