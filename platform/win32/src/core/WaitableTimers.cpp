// Waitable timers on the process clock. A name gives this process one timer per name.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "KernelObjects.h"
#include "win32/Clock.h"
#include "win32/Errors.h"
#include "win32/Threads.h"
#include "win32/WaitableTimers.h"

namespace {

// Waitable timers that become signaled purely by comparing the clock with a stored due time, with
// no thread or callback behind them. Creating one returns a kernel handle; setting and cancelling
// it change its state under the kernel mutex. The name table holds weak pointers, so a name finds
// a living timer but doesn't keep it alive.
struct TimerObject : win32::core::KernelObject {
    bool manualReset = true;
    bool set = false;
    std::int64_t due_us = 0;
    [[nodiscard]] bool SignaledLocked() const override { return set && win32::NowMicros() >= due_us; }
    void ConsumeLocked() override {
        // An auto-reset timer is disarmed by the wait that consumes it; a manual-reset one stays
        // signaled until it is cancelled or given a later due time.
        if (!manualReset) set = false;
    }
};

std::mutex g_namesMutex;
std::map<std::string, std::weak_ptr<TimerObject>> g_named;

}  // namespace

HANDLE CreateWaitableTimer(LPSECURITY_ATTRIBUTES, BOOL manualReset, LPCSTR name) {
    std::shared_ptr<TimerObject> timer;
    if (name) {
        std::lock_guard lock(g_namesMutex);
        // The result is null both for a new name and for one whose timer has died, and both lead
        // to a new timer. A living timer keeps its own reset mode, so manualReset is ignored for
        // it.
        timer = g_named[name].lock();
        if (!timer) {
            timer = std::make_shared<TimerObject>();
            timer->manualReset = manualReset != FALSE;
            g_named[name] = timer;
            SetLastError(ERROR_SUCCESS);
        } else {
            SetLastError(ERROR_ALREADY_EXISTS);
        }
    } else {
        timer = std::make_shared<TimerObject>();
        timer->manualReset = manualReset != FALSE;
    }
    return win32::core::AddKernelObject(timer);
}

BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG, void*, LPVOID, BOOL) {
    std::shared_ptr<TimerObject> object;
    {
        std::lock_guard lock(win32::core::KernelMutex());
        // The cast also gives null for a handle to another kind of object, which then fails like
        // an unknown handle.
        object = std::dynamic_pointer_cast<TimerObject>(win32::core::FindKernelObjectLocked(timer));
        if (object && dueTime) {
            // Negative: relative, in 100 ns units. Absolute times count from the clock's start.
            const std::int64_t units = dueTime->QuadPart;
            // Ten units make one microsecond, so -50,000 falls due 5,000 microseconds, or 5 ms,
            // from now.
            object->due_us = units < 0 ? win32::NowMicros() - units / 10 : units / 10;
            object->set = true;
        }
    }
    if (!object || !dueTime) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    win32::WakeWaiters();
    return TRUE;
}

BOOL CancelWaitableTimer(HANDLE timer) {
    std::lock_guard lock(win32::core::KernelMutex());
    auto object = std::dynamic_pointer_cast<TimerObject>(win32::core::FindKernelObjectLocked(timer));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Cancelling can't make a wait succeed, so no waiter is woken.
    object->set = false;
    return TRUE;
}
