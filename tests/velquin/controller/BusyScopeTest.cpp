// The Busy scope: set for the scope, cleared at its end however it ends, also
// when the scope's thread ends by unwinding.

#include <gtest/gtest.h>

#include <stdexcept>

#include "velquin/controller/BusyScope.h"
#include "win32/Threads.h"

namespace {

// Copies Busy out through the pointer while the scope is open, as the creating thread looks only
// after the end, when Busy is 0 again. ExitThread stands inside the scope, so the function never
// reaches its closing brace.
DWORD EndThreadWhileBusy(LPVOID seen) {
    const BusyScope busy;
    *static_cast<int*>(seen) = ControllerState.Busy;
    ExitThread(3);
}

TEST(BusyScope, IsBusyForTheScopeAndClearedAtItsEnd) {
    ControllerState.Busy = 0;
    {
        const BusyScope busy;
        EXPECT_EQ(1, ControllerState.Busy.load());
    }
    EXPECT_EQ(0, ControllerState.Busy.load());
}

TEST(BusyScope, AnExceptionThroughTheScopeClearsBusy) {
    ControllerState.Busy = 0;
    EXPECT_THROW(
        {
            const BusyScope busy;
            throw std::runtime_error("run failed");
        },
        std::runtime_error);
    EXPECT_EQ(0, ControllerState.Busy.load());
}

// Starting from 1 is the telling case: a scope that simply cleared Busy at its end would pass with
// 0 but leave 0 instead of 1 here.
TEST(BusyScope, ARestoringScopeLeavesBusyAsItFoundIt) {
    for (const int before : {0, 1}) {
        ControllerState.Busy = before;
        {
            const BusyScope busy(BusyEnd::Restore);
            EXPECT_EQ(1, ControllerState.Busy.load()) << "before " << before;
        }
        EXPECT_EQ(before, ControllerState.Busy.load()) << "before " << before;
    }
}

TEST(BusyScope, AThreadEndedInsideTheScopeLeavesTheProgramNotBusy) {
    ControllerState.Busy = 0;
    int seen = 0;
    const HANDLE thread = CreateThread(nullptr, 0, EndThreadWhileBusy, &seen, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    // The thread writes into seen on this stack frame, so it must have ended before seen is read
    // or goes away.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(1, seen);
    EXPECT_EQ(0, ControllerState.Busy.load());
}

}  // namespace
