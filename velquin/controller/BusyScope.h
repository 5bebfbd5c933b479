#pragma once
// BusyScope: ControllerState.Busy for the life of a scope. The flag is set when the
// scope starts and cleared when it ends, also when it ends by unwinding (an
// exception, or ExitThread ending the thread), so that no program is left busy for
// ever. Busy is one flag, not a count: the end of any scope clears it, as the
// worker clears the flag that a page set before posting it work.

#include "velquin/controller/ControllerState.h"

class [[nodiscard]] BusyScope {
public:
    BusyScope() { ControllerState.Busy = 1; }
    ~BusyScope() { ControllerState.Busy = 0; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
