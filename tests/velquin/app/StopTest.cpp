// STOP and its Esc hot key: a running move stops within the one message, also a
// library call that another thread is waiting in, and the worker's command; Esc
// does nothing while STOP is disabled.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/OperationFixture.h"

#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "win32/TestDriver.h"
#include "win32/UserInput.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace operation_test {
namespace {

class StopTest : public OperationFixture {
protected:
    // X on its way to 90 (several seconds at the default speed).
    void StartLongMove() {
        ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
        win32test::Advance(500);
        ASSERT_FALSE(controller->Idle(0b0001));
    }
};

TEST_F(StopTest, EscStopsARunningMoveWithinOneMessage) {
    ConnectAndShowManualMove();
    StartLongMove();
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_TRUE(controller->Idle(0b1111));
    EXPECT_EQ(SpiedCalls("SetAbortFlag").size(), 1u);
    EXPECT_EQ(SpiedCalls("StopAxes").size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_STOP))) << "STOP is enabled again afterwards";
    EXPECT_EQ(ControllerState.Busy, 0);
}

TEST_F(StopTest, TheStopButtonStopsAsEscDoes) {
    ConnectAndShowManualMove();
    StartLongMove();
    win32test::Click(Control(IDC_STOP));
    EXPECT_TRUE(controller->Idle(0b1111));
}

TEST_F(StopTest, StopEndsALibraryCallAnotherThreadWaitsIn) {
    ConnectAndShowManualMove();
    CControllerLink* link = Link.load();
    std::atomic<bool> returned{false};
    std::atomic<int> result{0};
    // Stands for the worker inside a blocking call: a move that waits for its end.
    std::thread waiting([&] {
        result = link->MoveAbsSingleAxis(1, 90.0, 1);
        returned = true;
    });
    while (controller->Idle(0b0001)) std::this_thread::yield();  // the move has started
    ASSERT_FALSE(returned);

    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    waiting.join();  // without the abort this would wait for the virtual clock
    EXPECT_TRUE(returned);
    EXPECT_NE(result, 0) << "an aborted wait reports it";
    EXPECT_TRUE(controller->Idle(0b1111));
    EXPECT_LT(controller->Position(0), 90.0);
}

// The worker polls the status while X calibrates and the controller has gone silent:
// its "?axis" read waits for the calibration's end, which the frozen clock never
// reaches. STOP must not wait for the worker; it ends the read and the run.
TEST_F(StopTest, StopEndsTheWorkersCommand) {
    ConnectAndShowManualMove();
    CFenloThread* worker = WorkerThread.load();
    ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
    ASSERT_EQ(controller->Calibrate(0b0001), 0);
    const std::int64_t runEnd = controller->EndTime(0b0001);
    ASSERT_GT(runEnd - Clock.Now(), 100'000);
    Clock.Advance(runEnd - Clock.Now() - 50'000);  // the run ends within the read's time-out
    controller->SetSilent(true);
    controller->ClearCommandLog();
    ClearSpiedCalls();

    ASSERT_TRUE(worker->PostCommand(TM_POLL_STATUS));
    const auto asked = [&] {
        const std::vector<std::string> log = controller->CommandLog();
        return std::find(log.begin(), log.end(), "?axis") != log.end();
    };
    // The worker writes the status field through this thread on its way.
    while (!asked()) win32test::Pump();
    ASSERT_EQ(worker->CurrentCommand, static_cast<int>(TM_POLL_STATUS));
    ASSERT_EQ(worker->Idle, 0);

    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_TRUE(controller->Idle(0b1111)) << "the run was stopped, the clock stood still";
    EXPECT_EQ(SpiedCalls("SetAbortFlag").size(), 1u);
    EXPECT_EQ(SpiedCalls("StopAxes").size(), 1u);
    EXPECT_EQ(ControllerState.Busy, 0);

    ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
    EXPECT_EQ(worker->CurrentCommand, 0);
}

// The window thread asks for a move while the worker is inside a long library call,
// and the user presses Esc or clicks STOP next: both arrive as input in the queue,
// as a person's do. The clock stands still, so only STOP can end the worker's call.
struct LongCallCase {
    const char* name;
    int startBox;  // the Manual Move control that starts the long call
    bool stopButton;
};

class StopWhileWaiting : public StopTest, public ::testing::WithParamInterface<LongCallCase> {
protected:
    // Posts a left click on a control, as the presenter reports one.
    static void PostClick(HWND control) {
        PostMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    // The index of the first spied call that starts with name; the count when none does.
    static std::size_t FirstCall(const std::vector<std::string>& calls, const std::string& name) {
        return static_cast<std::size_t>(
            std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(name); }) -
            calls.begin());
    }
};

TEST_P(StopWhileWaiting, StopActsAtOnceAndTheMoveAskedBeforeItNeverGoesOut) {
    const LongCallCase& param = GetParam();
    ConnectAndShowManualMove();
    CheckAxes(0b0001);
    win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "30");
    win32test::Click(PageControl(ManualMovePage, param.startBox));
    while (controller->Idle(0b0001)) std::this_thread::yield();  // the worker's call has started X
    ClearSpiedCalls();

    PostClick(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
    if (param.stopButton)
        PostClick(Control(IDC_STOP));
    else
        ASSERT_TRUE(win32::ReportHotKey(VK_ESCAPE, 0));
    win32test::Pump();

    EXPECT_TRUE(controller->Idle(0b1111)) << "STOP reached the axes while the clock stood still";
    const std::vector<std::string> calls = SpiedCalls();
    const std::size_t stop = FirstCall(calls, "StopAxes");
    ASSERT_LT(stop, calls.size()) << "STOP was not sent";
    for (std::size_t i = stop; i < calls.size(); ++i) EXPECT_FALSE(calls[i].starts_with("Move")) << calls[i];
    EXPECT_TRUE(NewMessages().empty()) << "a move STOP overtook is no failure";

    Clock.SetAutoAdvance(true);
    CFenloThread* worker = WorkerThread.load();
    ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
    Clock.SetAutoAdvance(false);
    win32test::Pump();
    for (const std::string& call : SpiedCalls()) EXPECT_FALSE(call.starts_with("Move")) << call;
    EXPECT_EQ(ControllerState.Busy, 0);
}

INSTANTIATE_TEST_SUITE_P(LongCalls, StopWhileWaiting,
                         ::testing::Values(LongCallCase{"CalibrationEsc", IDC_MM_CAL, false},
                                           LongCallCase{"CalibrationStopButton", IDC_MM_CAL, true},
                                           LongCallCase{"RangeRunEsc", IDC_MM_RM, false},
                                           LongCallCase{"RangeRunStopButton", IDC_MM_RM, true}),
                         [](const ::testing::TestParamInfo<LongCallCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StopTest, EscDoesNothingWhileStopIsDisabled) {
    Connect();
    SelectSlot(kConnectSlot);
    ASSERT_FALSE(IsWindowEnabled(Control(IDC_STOP)));
    StartLongMove();
    ClearSpiedCalls();
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_FALSE(controller->Idle(0b0001));
    EXPECT_TRUE(SpiedCalls("StopAxes").empty());
}

TEST_F(StopTest, StopWithoutAConnectionTouchesNothing) {
    InstallLinkSpy(*Link.load());
    SelectSlot(kManualMoveSlot);
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    EXPECT_TRUE(SpiedCalls().empty());
}

}  // namespace
}  // namespace operation_test
