// STOP in the one gap the send gate leaves: a run that returns only at its end (a
// calibration, a range run) has passed its stop check and is about to go to the
// library. For each way a person decides a motion and each such run call it makes,
// STOP comes right there, with the abort flag either in the same gap or still
// during the call before (the window thread, set going first, overtaken by the
// worker). Nothing may start at the controller after the stop.
#include "velquin/support/EveryCallWays.h"
#include "velquin/support/OperationFixture.h"

#include "velquin/controller/ControllerLink.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace operation_test {
namespace {

using Ways = EveryCallWays<OperationFixture>;

// Where the STOP's abort flag comes.
enum class FlagAt { InTheGap, DuringTheCallBefore };

class StopBetweenCheckAndCall : public Ways, public ::testing::WithParamInterface<Ways::Way> {
protected:
    void StopNow() override {}  // the checked hook stops instead

    void TearDown() override {
        CControllerLink::SetCheckedHook(nullptr);
        Ways::TearDown();
    }

    // The act once with no STOP; the number of each act's call at which a run passed its check.
    std::vector<int> RunCalls(const Way& way) {
        Attempt(way, 0, 0, FlagAt::InTheGap, 0);
        return s_runCalls;
    }

    // The act with the STOP before run call stopAtRun (0: none), its flag at the
    // start of call flagAtCall when that is not 0.
    void Attempt(const Way& way, int attempt, int stopAtRun, FlagAt flagAt, int flagAtCall) {
        this->controller->ClearMoveLog();
        s_calls = 0;
        s_runs = 0;
        s_runCalls.clear();
        s_stopAtRun = stopAtRun;
        s_flagAt = flagAt;
        s_flagAtCall = flagAtCall;
        (this->*way.act)(attempt);
        Settle();
        s_stopAtRun = 0;
        s_flagAtCall = 0;
    }

    static void AtEachCall() {
        if (InAPoll()) return;
        if (s_calls.fetch_add(1) + 1 == s_flagAtCall.load()) static_cast<void>(Link.load()->SetAbortFlag());
    }
    static void AtEachCheckedRun() {
        s_runCalls.push_back(s_calls.load());
        if (s_runs.fetch_add(1) + 1 != s_stopAtRun.load()) return;
        CControllerLink* link = Link.load();
        if (s_flagAt.load() == FlagAt::InTheGap) static_cast<void>(link->SetAbortFlag());
        static_cast<void>(link->StopAxes());
    }

    inline static std::atomic<int> s_calls{0};
    inline static std::atomic<int> s_runs{0};
    inline static std::vector<int> s_runCalls;  // written by the one thread that makes the runs
    inline static std::atomic<int> s_stopAtRun{0};
    inline static std::atomic<FlagAt> s_flagAt{FlagAt::InTheGap};
    inline static std::atomic<int> s_flagAtCall{0};
};

TEST_P(StopBetweenCheckAndCall, NothingStartsAfterTheStop) {
    const Way& way = GetParam();
    ASSERT_NO_FATAL_FAILURE((this->*way.prepare)());
    CControllerLink::SetCallHook(&AtEachCall);
    CControllerLink::SetCheckedHook(&AtEachCheckedRun);
    const std::vector<int> runCalls = RunCalls(way);
    if (runCalls.empty()) GTEST_SKIP() << way.name << " makes no run that returns at its end";
    for (int run = 1; run <= static_cast<int>(runCalls.size()); ++run) {
        for (const FlagAt flagAt : {FlagAt::InTheGap, FlagAt::DuringTheCallBefore}) {
            const char* where = flagAt == FlagAt::InTheGap ? "in the gap" : "during the call before";
            Attempt(way, run, run, flagAt, flagAt == FlagAt::DuringTheCallBefore ? runCalls[run - 1] - 1 : 0);
            for (const fenlo::sim::MotionRecord& r : StartsAfterStop(run))
                ADD_FAILURE() << "STOP before run call " << run << ", its flag " << where << ": motion of kind "
                              << static_cast<int>(r.kind) << " (axes " << r.mask << ") started after it";
            EXPECT_TRUE(this->controller->Idle(0b1111)) << "STOP before run call " << run << ": the axes run";
        }
    }
    std::printf("%s: %zu run calls\n", way.name, runCalls.size());
}

INSTANTIATE_TEST_SUITE_P(EachWay, StopBetweenCheckAndCall, ::testing::ValuesIn(Ways::AllWays()), &Ways::Named);

}  // namespace
}  // namespace operation_test
