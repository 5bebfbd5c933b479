// Threads: ids, queues from the start, CreateThread, the end of a thread.
#include <unistd.h>

#include <atomic>
#include <thread>

#include "Core.h"
#include "KernelObjects.h"
#include "win32/Clock.h"
#include "win32/Window.h"

namespace win32::core {
namespace {

// Thrown by ExitThread; caught where the thread started.
struct ExitThreadSignal {
    DWORD code;
};

DWORD NewThreadId() {
    // Ids run 0x1000, 0x1004 and so on. The atomic counter gives threads created at the same time
    // different ids, and starting above zero leaves 0 to mean that no id has been given.
    static std::atomic<DWORD> next{0x1000};
    return next.fetch_add(4);
}

void MakeQueue(DWORD id) {
    auto q = std::make_shared<ThreadQueue>();
    q->threadId = id;
    std::lock_guard lock(TheCore().mutex);
    TheCore().queues.emplace(id, std::move(q));
}

// The calling thread's part in the layer; a thread that ends without having cleaned
// up (any thread not made by CreateThread) does so here.
struct ThreadState {
    DWORD id = 0;
    bool ended = false;
    bool fromCreateThread = false;
    // An id of 0 means the thread never asked for one and has no queue to remove. RunThread sets
    // ended itself, so its threads are not cleaned up twice.
    ~ThreadState() {
        if (id && !ended) {
            ended = true;
            EndThread(id);
        }
    }
};
thread_local ThreadState t_state;

void RunThread(const std::shared_ptr<ThreadObject>& self) {
    // Set before any other code of the thread runs, so CurrentThread returns the id CreateThread
    // handed out and does not make a second id and queue.
    t_state.id = self->id;
    t_state.fromCreateThread = true;
    // A thread created suspended waits here until ResumeThread brings the count to 0 and wakes the
    // waiters. The count is not looked at again once the start routine runs.
    WaitUntil(kForever, [&] {
        std::lock_guard lock(KernelMutex());
        return self->suspendCount == 0;
    });
    DWORD code = 0;
    try {
        code = self->start(self->param);
    } catch (const ExitThreadSignal& exit) {
        code = exit.code;
    }
    // Set before EndThread, so the destructor of t_state does not repeat the clean-up. The thread
    // object is marked ended only after EndThread, so whoever sees the thread as finished also
    // finds its windows and queue gone.
    t_state.ended = true;
    EndThread(self->id);
    {
        std::lock_guard lock(KernelMutex());
        self->exitCode = code;
        self->ended = true;
    }
    WakeWaiters();
}

std::shared_ptr<ThreadObject> FindThread(HANDLE h) {
    std::lock_guard lock(KernelMutex());
    // The cast gives null for a handle to another kind of object. The shared pointer keeps the
    // thread object alive after the lock is released.
    return std::dynamic_pointer_cast<ThreadObject>(FindKernelObjectLocked(h));
}

}  // namespace

DWORD CurrentThread() {
    if (!t_state.id) {
        t_state.id = NewThreadId();
        MakeQueue(t_state.id);
    }
    return t_state.id;
}

void DestroyThreadWindows(DWORD threadId) {
    // The thread's windows whose parent is not its own: destroying them takes the rest.
    std::vector<HWND> roots;
    {
        // Handles are only collected under the lock. DestroyWindow calls window procedures, so it
        // runs after the core mutex is released.
        std::lock_guard lock(TheCore().mutex);
        for (const auto& [h, w] : TheCore().windows) {
            if (w->thread != threadId || w->life != Life::Alive) continue;
            const WindowObject* parent = FindLocked(w->parent);
            if (!parent || parent->thread != threadId) roots.push_back(h);
        }
    }
    for (HWND h : roots) DestroyWindow(h);
}

void EndThread(DWORD threadId) {
    // The windows are destroyed while the thread's queue still exists; the queue is erased last.
    DestroyThreadWindows(threadId);
    ForgetThreadHotKeys(threadId);
    AbandonObjectsOf(threadId);
    {
        std::lock_guard lock(TheCore().mutex);
        if (ThreadQueue* q = QueueLocked(threadId)) {
            // The waiting messages are marked before the erase drops the list that holds them, and
            // WakeWaiters then lets their senders see it.
            for (auto& sm : q->sent) sm->done = true;  // their senders get 0
            TheCore().queues.erase(threadId);
        }
    }
    WakeWaiters();
}

}  // namespace win32::core

using namespace win32::core;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                    LPDWORD threadId) {
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto t = std::make_shared<ThreadObject>();
    t->id = NewThreadId();
    t->start = start;
    t->param = param;
    t->suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
    MakeQueue(t->id);  // messages may be posted before the thread runs
    HANDLE h = AddKernelObject(t);
    // Written before the thread starts, so the start routine can already read it.
    if (threadId) *threadId = t->id;
    // The lambda holds its own reference, so the object lasts as long as the thread runs, whatever
    // happens to the handle.
    std::thread([t] { RunThread(t); }).detach();
    return h;
}

DWORD ResumeThread(HANDLE thread) {
    const auto t = FindThread(thread);
    if (!t) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous = 0;
    {
        std::lock_guard lock(KernelMutex());
        // Returns the count from before the call: 1 means this call let the thread start, 0 that
        // it was not suspended.
        previous = static_cast<DWORD>(t->suspendCount);
        if (t->suspendCount > 0) --t->suspendCount;
    }
    win32::WakeWaiters();
    return previous;
}

void ExitThread(DWORD exitCode) {
    // Unwinds to RunThread, so destructors of the thread's objects run.
    throw ExitThreadSignal{exitCode};
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    const auto t = FindThread(thread);
    if (!t || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(KernelMutex());
    *exitCode = t->ended ? t->exitCode : STILL_ACTIVE;
    return TRUE;
}

DWORD GetCurrentThreadId() { return CurrentThread(); }

// A fixed pseudo handle, not an entry made by AddKernelObject, so GetThreadId and
// SetThreadPriority compare against it separately.
HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }

DWORD GetThreadId(HANDLE thread) {
    if (thread == GetCurrentThread()) return CurrentThread();
    const auto t = FindThread(thread);
    return t ? t->id : 0;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    const auto t = FindThread(thread);
    if (!t) return thread == GetCurrentThread() ? TRUE : FALSE;
    std::lock_guard lock(KernelMutex());
    t->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    const auto t = FindThread(thread);
    if (!t) return THREAD_PRIORITY_NORMAL;
    std::lock_guard lock(KernelMutex());
    return t->priority;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }

// Increment and decrement return the new value, while the exchange functions below return the old
// one.
LONG InterlockedIncrement(volatile LONG* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(volatile LONG* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(volatile LONG* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedExchangeAdd(volatile LONG* target, LONG value) {
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
    // On a mismatch the builtin writes the current value into comparand; on a match comparand
    // already equals it. Either way the old value is returned: with 5 stored and a comparand of 3,
    // nothing is written and the result is 5.
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
