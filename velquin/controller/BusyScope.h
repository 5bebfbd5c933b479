#pragma once
// BusyScope: ControllerState.Busy for the life of a scope. The flag is set when the
// scope starts and cleared when it ends, also when it ends by unwinding (an
// exception, or ExitThread ending the thread), so that no program is left busy for
// ever. Busy is one flag, not a count: the end of any scope clears it, as the
// worker clears the flag that a page set before posting it work. A sequence that
// also runs inside another one's scope ends with BusyEnd::Restore instead, which
// leaves the flag as the scope found it.

#include "velquin/controller/ControllerState.h"

enum class BusyEnd { Clear, Restore };

class [[nodiscard]] BusyScope {
public:
    explicit BusyScope(BusyEnd end = BusyEnd::Clear) : m_before(ControllerState.Busy.exchange(1)), m_end(end) {}
    ~BusyScope() { ControllerState.Busy = m_end == BusyEnd::Restore ? m_before : 0; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const int m_before;  // Busy as the scope found it
    const BusyEnd m_end;
};
