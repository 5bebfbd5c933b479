/*
 * Both setters store their value, then Apply brings the window's timer into line.
 */
#include "forms/Timer.h"

#include "forms/Form.h"
#include "win32/Timers.h"

namespace forms {

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Apply();
}

void Timer::SetInterval(unsigned intervalMs) {
    interval_ = intervalMs;
    Apply();
}

void Timer::Apply() {
    const HWND hwnd = form_.hWnd();
    if (!hwnd) return;
    // SetTimer with a running id replaces that timer, restarting its count.
    if (enabled_ && interval_ > 0)
        SetTimer(hwnd, static_cast<UINT_PTR>(id_), interval_, nullptr);
    else
        KillTimer(hwnd, static_cast<UINT_PTR>(id_));
}

}  // namespace forms
