// Events, handles and waits.
#include "KernelObjects.h"

#include <algorithm>
#include <unordered_map>

#include "Core.h"
#include "win32/Clock.h"
#include "win32/MessageQueue.h"
#include "NeverDestroyed.h"

namespace win32::core {
namespace {

// The table shares ownership with running waits: closing a handle removes the entry, but an object
// being waited on lives until that wait lets go.
std::unordered_map<HANDLE, std::shared_ptr<KernelObject>>& HandleTable() {
    static auto& table = win32::NeverDestroyed<std::unordered_map<HANDLE, std::shared_ptr<KernelObject>>>();
    return table;
}

std::int64_t DeadlineFor(DWORD timeoutMs) {
    // Widened before multiplying, because milliseconds times 1000 can exceed 32 bits: 5,000,000 ms
    // is 5,000,000,000 microseconds.
    return timeoutMs == INFINITE ? kForever : NowMicros() + static_cast<std::int64_t>(timeoutMs) * 1000;
}

// Must be called with KernelMutex() held. The index of the satisfied wait (count for
// "all"), consuming what it took; -1 if not yet.
int TryAcquireLocked(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll) {
    if (waitAll) {
        // All objects are checked before the first is consumed, so a wait for all takes everything
        // or nothing. An auto-reset event is not lost to a wait that goes on.
        if (!std::all_of(objects.begin(), objects.end(), [](auto& o) { return o->SignaledLocked(); })) return -1;
        for (auto& o : objects) o->ConsumeLocked();
        // A completed wait for all reports index 0, which the callers turn into WAIT_OBJECT_0.
        return 0;
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->SignaledLocked()) {
            // The lowest signaled index wins and only that object is consumed; later ones stay
            // signaled for the next wait.
            objects[i]->ConsumeLocked();
            return static_cast<int>(i);
        }
    return -1;
}

bool Resolve(DWORD count, const HANDLE* handles, std::vector<std::shared_ptr<KernelObject>>* out) {
    // A count of 0 passes even with null handles, which MsgWaitForMultipleObjectsEx needs to wait
    // for input alone. WaitForMultipleObjects rejects it beforehand.
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles)) return false;
    std::lock_guard lock(KernelMutex());
    for (DWORD i = 0; i < count; ++i) {
        auto o = FindKernelObjectLocked(handles[i]);
        if (!o) return false;
        out->push_back(std::move(o));
    }
    return true;
}

std::shared_ptr<EventObject> FindEvent(HANDLE h) {
    std::lock_guard lock(KernelMutex());
    // The cast gives null for other kinds of object too, so SetEvent on a thread's handle fails
    // with ERROR_INVALID_HANDLE.
    return std::dynamic_pointer_cast<EventObject>(FindKernelObjectLocked(h));
}

}  // namespace

std::mutex& KernelMutex() {
    static auto& mutex = win32::NeverDestroyed<std::mutex>();
    return mutex;
}

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object) {
    const auto h = reinterpret_cast<HANDLE>(NewHandleValue());
    std::lock_guard lock(KernelMutex());
    HandleTable().emplace(h, std::move(object));
    return h;
}

std::shared_ptr<KernelObject> FindKernelObjectLocked(HANDLE handle) {
    const auto it = HandleTable().find(handle);
    return it == HandleTable().end() ? nullptr : it->second;
}

}  // namespace win32::core

using namespace win32::core;

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
    auto e = std::make_shared<EventObject>();
    e->manualReset = manualReset != FALSE;
    e->signaled = initialState != FALSE;
    return AddKernelObject(std::move(e));
}

BOOL SetEvent(HANDLE event) {
    const auto e = FindEvent(event);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        // The state changes under the mutex, which is released before the wake-up, as the woken
        // waits lock it again to test their objects.
        std::lock_guard lock(KernelMutex());
        e->signaled = true;
    }
    win32::WakeWaiters();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    const auto e = FindEvent(event);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(KernelMutex());
    e->signaled = false;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    std::lock_guard lock(KernelMutex());
    // Only the handle goes away here. Waits already running hold their own references and are not
    // ended.
    if (HandleTable().erase(handle) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
    return WaitForMultipleObjects(1, &handle, FALSE, timeoutMs);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs) {
    std::vector<std::shared_ptr<KernelObject>> objects;
    if (count == 0 || !Resolve(count, handles, &objects)) {
        SetLastError(count == 0 ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    int index = -1;
    win32::WaitUntil(DeadlineFor(timeoutMs), [&] {
        // Testing and consuming happen under one lock, so two threads cannot both take the same
        // auto-reset event. If the deadline passes first, index is still -1.
        std::lock_guard lock(KernelMutex());
        index = TryAcquireLocked(objects, waitAll != FALSE);
        return index >= 0;
    });
    return index >= 0 ? WAIT_OBJECT_0 + static_cast<DWORD>(index) : WAIT_TIMEOUT;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask) {
    return MsgWaitForMultipleObjectsEx(count, handles, timeoutMs, wakeMask, waitAll ? MWMO_WAITALL : 0);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD timeoutMs, DWORD wakeMask, DWORD flags) {
    std::vector<std::shared_ptr<KernelObject>> objects;
    if (!Resolve(count, handles, &objects)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const std::int64_t deadline = DeadlineFor(timeoutMs);
    const bool waitAll = (flags & MWMO_WAITALL) != 0;
    // Sent messages are served on each pass of the loop, so they are not reported to the caller as
    // input.
    const DWORD inputMask = wakeMask & ~static_cast<DWORD>(QS_SENDMESSAGE);
    for (;;) {
        // Runs with no lock held, since a window procedure called from here may itself set events
        // or wait.
        ServeSentMessages();
        int index = -1;
        {
            std::lock_guard lock(KernelMutex());
            // Without this test an empty list with MWMO_WAITALL would count as satisfied at once,
            // because all_of is true for an empty range.
            if (!objects.empty()) index = TryAcquireLocked(objects, waitAll);
        }
        if (index >= 0) return WAIT_OBJECT_0 + static_cast<DWORD>(index);
        // The high word holds what is in the queue now, so input that arrived before the call also
        // ends the wait. The result is one past the last handle: with 2 handles, WAIT_OBJECT_0 +
        // 2. Signaled objects were tested first and win over input.
        if (inputMask && (HIWORD(GetQueueStatus(inputMask)) != 0)) return WAIT_OBJECT_0 + count;
        // Tested after objects and input, so a timeout of 0 still polls both once.
        if (win32::NowMicros() >= deadline) return WAIT_TIMEOUT;
        // Only what the wake mask names ends the wait (sent messages are always
        // served): input outside it, a timer due among them, must not turn the wait
        // into a spin that, on virtual time, never lets the clock reach the deadline.
        const std::int64_t wakeAt = inputMask & QS_TIMER ? std::min(deadline, NextTimerDue()) : deadline;
        const DWORD me = CurrentThread();
        // This condition only looks and consumes nothing. The loop then tries to acquire, and if
        // another thread took the object meanwhile, it goes back to waiting.
        win32::WaitUntil(wakeAt, [&] {
            {
                std::lock_guard lock(KernelMutex());
                const auto signaled = [](auto& o) { return o->SignaledLocked(); };
                if (!objects.empty() && (waitAll ? std::all_of(objects.begin(), objects.end(), signaled)
                                                 : std::any_of(objects.begin(), objects.end(), signaled)))
                    return true;
            }
            // The kernel mutex is released by now, so the two mutexes are not nested here.
            std::lock_guard lock(TheCore().mutex);
            const ThreadQueue* q = QueueLocked(me);
            // QS_SENDMESSAGE is added back so that a sent message wakes the thread; the next pass
            // serves it and resumes the wait.
            return !q || (QueueStatusLocked(*q, win32::NowMicros()) & (inputMask | QS_SENDMESSAGE)) != 0;
        });
    }
}
