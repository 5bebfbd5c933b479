#pragma once
// Waitable timers: kernel objects signalled when the process clock (Clock.h) reaches
// their due time (negative: relative, in 100 ns units). A name gives one timer per
// name in this process (ERROR_ALREADY_EXISTS when it was there). Close with CloseHandle.

#include "win32/Threads.h"
#include "win32/Timers.h"

HANDLE CreateWaitableTimer(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, LPCSTR name);
// period, completion routine and resume are not supported.
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, void* completion, LPVOID argument,
                      BOOL resume);
BOOL CancelWaitableTimer(HANDLE timer);
