#pragma once
// The one clock of the process: timers, Sleep, GetTickCount, clock() stamps, the
// performance counter and the simulated controller all read it. Programs run on
// real time; tests install a virtual clock and advance it, so nothing in a test
// waits in real time.
//
// Every blocking wait in the platform layers goes through WaitUntil, so that one
// wake-up (WakeWaiters) reaches any waiter whatever it waits for.

#include <cstdint>
#include <functional>

namespace win32 {

constexpr std::int64_t kForever = INT64_MAX;  // a deadline that never comes

// Microseconds since the clock started; monotonic.
std::int64_t NowMicros();
inline std::int64_t NowMillis() { return NowMicros() / 1000; }

// Blocks until ready() holds (returns true) or the clock reaches deadline_us
// (returns false). ready() runs under the waiters' lock: it may take other locks,
// but code holding those locks must not call WakeWaiters.
bool WaitUntil(std::int64_t deadline_us, const std::function<bool()>& ready);

// Wakes every WaitUntil so it re-checks its condition. Call after any change a
// waiter may wait for (a posted message, a flag, a finished move), holding no lock
// that a ready() condition takes.
void WakeWaiters();

// Lets the caller's time pass: real time sleeps; virtual time jumps forward by
// us, as if the sleeper had waited (a sleeping thread never blocks a test).
void SleepMicros(std::int64_t us);

// Virtual time for tests. Installing it starts the clock at a fixed origin; the
// test then moves time with Advance. With auto-advance on, a wait with a deadline
// that nothing else would end moves time to that deadline instead of blocking.
class VirtualClock {
public:
    VirtualClock();   // installs virtual time (one at a time)
    ~VirtualClock();  // back to real time
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    void Advance(std::int64_t us);
    void AdvanceMillis(std::int64_t ms) { Advance(ms * 1000); }
    void SetAutoAdvance(bool on);
    // With auto-advance on, the calling thread's own waits no longer move time (the
    // caller moves it with Advance), other threads' still do: a pumping test thread
    // whose timers would otherwise race ahead of the threads it waits for. False
    // gives its waits back to auto-advance.
    void KeepCallerWaiting(bool on);
    [[nodiscard]] std::int64_t Now() const { return NowMicros(); }
};

bool IsVirtualTime();

}  // namespace win32
