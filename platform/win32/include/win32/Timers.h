#pragma once
// Timers and time, all on the one clock (win32/Clock.h). A timer fires as WM_TIMER
// when its thread's queue holds no sent or posted message; one that fell behind
// fires once, not in a burst. Resetting an id replaces the timer.

#include "win32/Types.h"

// Per window (hwnd, id) or per thread (hwnd 0: returns a new id, the message goes to
// the thread with hwnd 0). A TIMERPROC is called by DispatchMessage instead of the
// window procedure. elapseMs below 10 counts as 10, as in Win32.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Lets time pass; incoming sent messages for the sleeper's windows are served before
// and after.
void Sleep(DWORD ms);
DWORD GetTickCount();
ULONGLONG GetTickCount64();

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);        // microseconds of the clock
BOOL QueryPerformanceFrequency(LARGE_INTEGER* perSecond);  // 1,000,000

namespace win32 {
// What the programs call where Windows code calls the CRT's clock(): milliseconds of
// wall time (the Windows CRT's meaning), not processor time.
long ClockMillis();
}  // namespace win32
