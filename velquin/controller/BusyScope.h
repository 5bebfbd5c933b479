#pragma once
// ControllerState.Busy, set and cleared in one way.
//
// BusyScope: Busy for the life of a scope. The flag is set when the scope starts
// and cleared when it ends, also when it ends by unwinding (an exception, or
// ExitThread ending the thread), so that no program is left busy for ever. Busy
// is one flag, not a count: the end of any scope clears it, as the worker clears
// the flag that a page set before posting it work. A sequence that also runs
// inside another one's scope (or beside a run that keeps Busy) ends with
// BusyEnd::Restore instead, which leaves the flag as the scope found it.
//
// SetBusy / ClearBusy: Busy across messages, where one handler sets it and a
// later one ends it (a page posts the worker a run whose end clears it).

#include "velquin/controller/ControllerState.h"

// Sets Busy; returns what it was.
inline int SetBusy() { return ControllerState.Busy.exchange(1); }
inline void ClearBusy() { ControllerState.Busy = 0; }

enum class BusyEnd { Clear, Restore };

class [[nodiscard]] BusyScope {
public:
    explicit BusyScope(BusyEnd end = BusyEnd::Clear) : m_before(SetBusy()), m_end(end) {}
    ~BusyScope() {
        if (m_end == BusyEnd::Restore && m_before != 0)
            SetBusy();
        else
            ClearBusy();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const int m_before;  // Busy as the scope found it
    const BusyEnd m_end;
};
