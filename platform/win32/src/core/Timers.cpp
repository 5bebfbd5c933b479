// Timers and time on the one clock.
#include "win32/Timers.h"

#include <algorithm>

#include "Core.h"
#include "win32/Clock.h"
#include "win32/Errors.h"

using namespace win32::core;

namespace {

// Keeps window and thread timers in per-thread queues and serves sleeping, tick counts and
// performance counters from one clock. SetTimer works out a period and a first due time in
// microseconds and files the timer with the window's thread, or with the calling thread when there
// is no window. KillTimer looks in the same queue, while KillWindowTimers clears a window out of
// all of them. The timer lists are read and changed under the core mutex.
constexpr UINT kMinimumMs = 10;  // USER_TIMER_MINIMUM

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    // The period is raised to at least 10 ms and held in microseconds: 5 gives 10,000 and 250
    // gives 250,000. Widening to 64 bits before multiplying keeps a large elapseMs from
    // overflowing.
    const std::int64_t interval = static_cast<std::int64_t>(std::max(elapseMs, kMinimumMs)) * 1000;
    const std::int64_t due = win32::NowMicros() + interval;
    UINT_PTR result = 0;
    const DWORD me = CurrentThread();
    {
        std::lock_guard lock(TheCore().mutex);
        DWORD thread = 0;
        if (hwnd) {
            const WindowObject* w = FindLocked(hwnd);
            if (!w) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return 0;
            }
            // The timer goes to the thread that owns the window, which need not be the caller's.
            thread = w->thread;
        } else {
            thread = me;
        }
        ThreadQueue* q = QueueLocked(thread);
        if (!q) return 0;
        // Window timers match on any id, 0 included. A thread timer with id 0 matches nothing, so
        // such a call makes a new timer each time.
        auto it = std::find_if(q->timers.begin(), q->timers.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && (hwnd || id); });
        if (it != q->timers.end()) {
            *it = Timer{hwnd, id, interval, due, proc};  // resetting an id replaces it
        } else {
            if (!hwnd) {
                // A new thread timer gets an id of its own.
                while (std::any_of(q->timers.begin(), q->timers.end(),
                                   [&](const Timer& t) { return !t.hwnd && t.id == q->nextThreadTimerId; }))
                    ++q->nextThreadTimerId;
                // An id the caller passed that matched no thread timer is dropped here, so
                // KillTimer must be given the returned one.
                id = q->nextThreadTimerId++;
            }
            q->timers.push_back(Timer{hwnd, id, interval, due, proc});
        }
        // Zero means failure to the caller, so a window timer stored under id 0 reports 1.
        result = hwnd ? (id ? id : 1) : id;
    }
    win32::WakeWaiters();  // a waiting thread must learn its new deadline
    return result;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    DWORD thread = CurrentThread();
    std::lock_guard lock(TheCore().mutex);
    if (hwnd) {
        const WindowObject* w = FindLocked(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        thread = w->thread;
    }
    ThreadQueue* q = QueueLocked(thread);
    if (!q || std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

namespace win32::core {

void KillWindowTimers(HWND hwnd) {
    std::lock_guard lock(TheCore().mutex);
    for (auto& [id, q] : TheCore().queues) std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace win32::core

void Sleep(DWORD ms) {
    ServeSentMessages();
    win32::SleepMicros(static_cast<std::int64_t>(ms) * 1000);
    ServeSentMessages();
}

// The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned subtraction
// of two counts still gives the right gap across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(win32::NowMillis()); }

ULONGLONG GetTickCount64() { return static_cast<ULONGLONG>(win32::NowMillis()); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    count->QuadPart = win32::NowMicros();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* perSecond) {
    if (!perSecond) return FALSE;
    // Matches the microsecond counts above: a difference of 2,500 counts is 2.5 ms.
    perSecond->QuadPart = 1'000'000;
    return TRUE;
}

long win32::ClockMillis() { return static_cast<long>(win32::NowMillis()); }
