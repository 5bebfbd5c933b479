/*
 * Keeps the progress shown on windows' taskbar buttons in one process-wide map and hands out the
 * COM object that changes it. CoCreateInstance checks class, context, interface and Windows
 * version before it makes the object. The two setters update the map under g_mutex and then damage
 * the window so the change gets drawn, while TaskbarProgressOf is the reading side. The progress
 * belongs to the map and not to the object, so it outlasts the object's release.
 */
#include "win32/TaskbarList.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "SystemInternal.h"
#include "win32/ScreenDamage.h"
#include "win32/Window.h"

namespace {

std::mutex g_mutex;                                 // guards g_progress
std::map<HWND, win32::TaskbarProgress> g_progress;  // windows whose button shows progress

bool KnownState(TBPFLAG state) {
    return state == TBPF_NOPROGRESS || state == TBPF_INDETERMINATE || state == TBPF_NORMAL || state == TBPF_ERROR ||
           state == TBPF_PAUSED;
}

class TaskbarList final : public ITaskbarList3 {
public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // The count is copied because the object, and references_ with it, is gone after the
        // delete.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT SetProgressValue(HWND hwnd, ULONGLONG completed, ULONGLONG total) override {
        if (!IsWindow(hwnd)) return E_INVALIDARG;
        {
            std::lock_guard lock(g_mutex);
            win32::TaskbarProgress& progress = g_progress[hwnd];
            // Clips to the total: 150 of 100 is stored as 100 of 100.
            progress.completed = std::min(completed, total);
            progress.total = total;
            // A value alone is enough to make progress appear. An error, paused or indeterminate
            // state chosen earlier stays.
            if (progress.state == TBPF_NOPROGRESS) progress.state = TBPF_NORMAL;
        }
        // Runs after the lock is released. std::mutex is not recursive, so drawing that reached
        // TaskbarProgressOf on this thread would otherwise deadlock.
        win32::DamageWindow(hwnd);
        return S_OK;
    }

    HRESULT SetProgressState(HWND hwnd, TBPFLAG state) override {
        if (!IsWindow(hwnd) || !KnownState(state)) return E_INVALIDARG;
        {
            std::lock_guard lock(g_mutex);
            if (state == TBPF_NOPROGRESS)
                g_progress.erase(hwnd);
            else
                g_progress[hwnd].state = state;
        }
        win32::DamageWindow(hwnd);
        return S_OK;
    }

private:
    ~TaskbarList() = default;
    // Starts at one, the reference that CoCreateInstance gives its caller.
    std::atomic<ULONG> references_{1};
};

// The list shows progress from Windows 7 (6.1) on.
bool ProgressKnown() {
    // 6.0 fails, 6.1 and 10.0 pass, and a profile without a version counts as too old.
    const auto profile = win32::system::CurrentProfile();
    if (!profile->version) return false;
    const win32::OsVersion& v = *profile->version;
    return v.major > 6 || (v.major == 6 && v.minor >= 1);
}

}  // namespace

HRESULT CoCreateInstance(const GUID& clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(clsid == CLSID_TaskbarList) || !(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!(iid == IID_ITaskbarList3) || !ProgressKnown()) return E_NOINTERFACE;
    *object = static_cast<ITaskbarList3*>(new TaskbarList);
    return S_OK;
}

namespace win32 {

std::optional<TaskbarProgress> TaskbarProgressOf(HWND hwnd) {
    const bool window = IsWindow(hwnd);
    std::lock_guard lock(g_mutex);
    const auto it = g_progress.find(hwnd);
    if (it == g_progress.end()) return std::nullopt;
    // The setters never learn that a window was destroyed, so its entry is dropped at the next
    // query.
    if (!window) {  // gone with its window
        g_progress.erase(it);
        return std::nullopt;
    }
    return it->second;
}

}  // namespace win32
