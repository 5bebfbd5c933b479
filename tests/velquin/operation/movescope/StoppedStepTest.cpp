// A step measurement that STOP cut short, wherever the press lands between the
// user's Go and the measurement's end: Go is unticked and usable again, and the
// next click on it measures.
#include "velquin/support/OperationFixture.h"
#include "velquin/support/WorkerHold.h"

#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/movescope/StepMeasurement.h"
#include "velquin/resources/MainDialogIds.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"

#include <string>
#include <vector>

namespace operation_test {
namespace {

// The user's clicks (the page's Go, the main window's STOP) around a library call of
// the worker, which waits at the call-th call of command until the test lets it go on.
struct StopCase {
    const char* name;
    UINT command;
    int call;
    std::vector<int> clicksBefore;  // then the worker waits at that call
    std::vector<int> clicksWhileHeld;
};

class StoppedStepTest : public OperationFixture, public ::testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        ConnectAndShowScope();
        ASSERT_EQ(ShownPage(), &MoveScopePage);
        win32test::Click(Page(IDC_SCOPE_DISTANCE));
        win32test::TypeText(Page(IDC_SCOPE_VALUE), "2");
        ASSERT_TRUE(IsWindowEnabled(Control(IDC_STOP)));
    }
    void TearDown() override {
        WorkerHold::Remove();
        OperationFixture::TearDown();
    }
    static HWND Page(int id) { return PageControl(MoveScopePage, id); }
    static bool GoTicked() { return IsDlgButtonChecked(MoveScopePage.m_hWnd, IDC_SCOPE_GO) == BST_CHECKED; }
    // A click by the user on the page's Go or the main window's STOP.
    void ClickOn(int id) { win32test::Click(id == IDC_STOP ? Control(IDC_STOP) : Page(id)); }
    // What the clicks set going played out, on a running clock.
    void Settle() {
        Clock.SetAutoAdvance(true);
        AwaitWorker();
        win32test::Pump();
        AwaitWorker();
        Clock.SetAutoAdvance(false);
    }
};

TEST_P(StoppedStepTest, GoMeasuresAgain) {
    const StopCase& c = GetParam();
    WorkerHold::At(c.command, c.call);
    for (const int id : c.clicksBefore) ClickOn(id);
    ASSERT_TRUE(win32test::PumpUntil(&WorkerHold::Reached)) << "the worker made no such call";
    for (const int id : c.clicksWhileHeld) ClickOn(id);
    WorkerHold::LetGo();
    Settle();
    WorkerHold::Remove();
    EXPECT_FALSE(GoTicked()) << "Go still shows a measurement";
    EXPECT_TRUE(IsWindowEnabled(Page(IDC_SCOPE_GO)));

    controller->ClearMoveLog();
    ClickOn(IDC_SCOPE_GO);
    Settle();
    EXPECT_FALSE(controller->MotionLog().empty()) << "Go after the STOP moved nothing";
    EXPECT_FALSE(GoTicked()) << "the measurement did not end";
}

// The measurement's calls: the line cleared, the move with the first query, then
// one query per sample. Before the step starts, the worker is held in the position
// poll of a first STOP, with Go's command queued behind it.
INSTANTIATE_TEST_SUITE_P(
    Press, StoppedStepTest,
    ::testing::Values(StopCase{"BeforeTheStepStarts", TM_POLL_POSITIONS, 1, {IDC_STOP}, {IDC_SCOPE_GO, IDC_STOP}},
                      StopCase{"AsTheLineIsCleared", TM_STEP_MEASURE, 1, {IDC_SCOPE_GO}, {IDC_STOP}},
                      StopCase{"AtTheMove", TM_STEP_MEASURE, 2, {IDC_SCOPE_GO}, {IDC_STOP}},
                      StopCase{"AtTheFirstSample", TM_STEP_MEASURE, 3, {IDC_SCOPE_GO}, {IDC_STOP}},
                      StopCase{"AtALaterSample", TM_STEP_MEASURE, 20, {IDC_SCOPE_GO}, {IDC_STOP}}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace operation_test
