// The worker's step measurement against the simulated controller on virtual time:
// time mode, distance mode ending on the controller's report with the move back,
// and a reply that is not one number.
#include "velquin/support/OperationFixture.h"

#include "velquin/app/PageObjects.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"
#include "velquin/operation/movescope/StepMeasurement.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace operation_test {
namespace {

// Posts the step measurement to the worker and judges it by the messages the Scope page receives.
// RecordingProc stands in front of the page's window procedure, notes the sample and done messages
// and passes each message on. SetUp begins run kRun in the sample store and Measure puts the same
// number into the command, since the store refuses samples of another run. The done message
// carries the run number with 1 for a completed run or 0 for a failed one.
constexpr std::uint32_t kRun = 7;

std::vector<std::pair<UINT, WPARAM>> g_notices;
WNDPROC g_scopeProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == UM_SCOPE_DONE || msg == UM_SCOPE_SAMPLE) g_notices.push_back({msg, wParam});
    // A procedure obtained from SetWindowLongPtr may be a handle instead of an address, so it must
    // be called through CallWindowProc.
    return CallWindowProc(g_scopeProc, hwnd, msg, wParam, lParam);
}

class StepRunTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        g_notices.clear();
        g_scopeProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(MoveScopePage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
        MoveScopePage.Samples.Begin(kRun);
    }
    void TearDown() override {
        // Must be undone per test: if the window outlived it, the next SetUp would save
        // RecordingProc as the page's own procedure, and it would call itself without end.
        SetWindowLongPtr(MoveScopePage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_scopeProc));
        OperationFixture::TearDown();
    }
    void Measure(std::uint32_t distanceMode, int periodMs) {
        CFenloThread* worker = WorkerThread.load();
        worker->PostCommand(TM_STEP_MEASURE, StepWord(kRun, distanceMode), periodMs);
        // Virtual time runs only while the worker measures. It is stopped again before the
        // assertion below, so a timeout does not leave it running.
        Clock.SetAutoAdvance(true);
        const bool idle = win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; });
        Clock.SetAutoAdvance(false);
        win32test::Pump();
        ASSERT_TRUE(idle);
    }
    // With nothing recorded this gives a pair of zeros, which matches no expected message, since
    // back() on an empty vector is undefined.
    std::pair<UINT, WPARAM> Last() const { return g_notices.empty() ? std::pair<UINT, WPARAM>{} : g_notices.back(); }
};

TEST_F(StepRunTest, TimeModeWithValueZeroEndsAtTheFirstSample) {
    ScopeSettings.Function = 1;
    ScopeSettings.Source = 0;
    // A limit of 0 ms has already passed at the first sample: the run counts as completed, yet
    // stores nothing.
    ScopeSettings.Value = 0.0;
    Measure(0, 10);
    EXPECT_EQ(Last(), (std::pair<UINT, WPARAM>{UM_SCOPE_DONE, StepWord(kRun, 1)}));
    EXPECT_EQ(MoveScopePage.Samples.SampleCount(), 0);
}

TEST_F(StepRunTest, DistanceModeEndsOnTheReportAndMovesBack) {
    ScopeSettings.Function = 1;
    ScopeSettings.Source = 0;
    ScopeSettings.Value = 2.0;
    ScopeSettings.Return = 1;
    Measure(1, 10);
    EXPECT_EQ(Last(), (std::pair<UINT, WPARAM>{UM_SCOPE_DONE, StepWord(kRun, 1)}));
    const std::vector<std::string> log = controller->CommandLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "!mor x -2.000000"), log.end());
    // The worker is done once the return command is sent; the axis still needs time to travel the
    // 2 mm back.
    win32test::Advance(2000);
    EXPECT_NEAR(controller->Position(0), 0.0, 1e-9) << "back where it started";
}

TEST_F(StepRunTest, AReplyOfTwoNumbersEndsTheMeasurementAsAFailure) {
    ScopeSettings.Function = 1;
    ScopeSettings.Source = 0;
    ScopeSettings.Value = 60.0;  // the time limit must not end the measurement first
    controller->OverrideReply("?isvel x", "1.0 2.0");
    Measure(0, 10);
    EXPECT_EQ(Last(), (std::pair<UINT, WPARAM>{UM_SCOPE_DONE, StepWord(kRun, 0)}));
    EXPECT_EQ(MoveScopePage.Samples.SampleCount(), 0);
}

}  // namespace
}  // namespace operation_test
