// Go on the Scope page as a person clicks it through the X display, while the worker
// waits at a library call of the step measurement, or in a position poll with the
// measurement queued behind it. An untick cancels the run wherever it is: nothing of
// it moves or changes the results after the untick. A tick right after the untick
// starts a run of its own, which nothing of the cancelled run ends or changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StopOnScreenFixture.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/movescope/StepMeasurement.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/support/WorkerHold.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

using operation_test::WorkerHold;

// Where the worker waits when the person unticks Go, and the step moves the run
// makes all the same: those it had sent, or was sending, before the untick.
struct HoldCase {
    const char* name;
    UINT command;
    int call;
    std::size_t movesOfTheCancelledRun;
};

class ScopeGoOnScreen : public StopOnScreenFixture, public ::testing::WithParamInterface<HoldCase> {
protected:
    void SetUp() override {
        StopOnScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(ConnectAndShowScope());
        ASSERT_EQ(ShownPage(), &MoveScopePage);
        ASSERT_TRUE(IsWindowEnabled(Control(IDC_STOP)));
        win32test::Click(Page(IDC_SCOPE_DISTANCE));
        win32test::TypeText(Page(IDC_SCOPE_VALUE), "2");
        controller->ClearCommandLog();
    }
    void TearDown() override {
        WorkerHold::Remove();
        StopOnScreenFixture::TearDown();
    }

    static HWND Page(int id) { return PageControl(MoveScopePage, id); }
    static bool GoTicked() { return IsDlgButtonChecked(MoveScopePage.m_hWnd, IDC_SCOPE_GO) == BST_CHECKED; }
    static std::vector<std::string> Results() {
        std::vector<std::string> texts;
        for (const int id : kScopeResultIds) texts.push_back(win32test::Text(Page(id)));
        return texts;
    }
    // The runs' moves of 2 mm, as the controller was told them.
    std::size_t StepMoves() const {
        const std::vector<std::string> log = controller->CommandLog();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), "!mor x 2.000000"));
    }

    // The person clicks Go; the window thread has read the click once Go shows it.
    void ClickGo() {
        const bool ticked = GoTicked();
        UserClicks(CentreOf(Page(IDC_SCOPE_GO)));
        ASSERT_TRUE(PumpUntil([&] { return GoTicked() != ticked; })) << "Go did not take the click";
    }
    // The person starts a measurement, and the worker waits where the case says: in
    // the measurement, or in the position poll of a STOP clicked before Go.
    void StartAndHold(const HoldCase& c) {
        const bool queued = c.command == TM_POLL_POSITIONS;
        WorkerHold::At(c.command, c.call);
        if (queued) {
            UserClicks(CentreOf(Control(IDC_STOP)));
        } else {
            ASSERT_NO_FATAL_FAILURE(ClickGo());
        }
        ASSERT_TRUE(PumpUntil(&WorkerHold::Reached)) << "the worker made no such call";
        if (queued) {
            ASSERT_NO_FATAL_FAILURE(ClickGo());
        }
    }
    // What the clicks set going played out, on a running clock.
    void Settle() {
        Clock.SetAutoAdvance(true);
        AwaitWorker();
        win32test::Pump();
        Clock.SetAutoAdvance(false);
    }
};

TEST_P(ScopeGoOnScreen, AnUntickCancelsTheRun) {
    const HoldCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAndHold(c));
    ASSERT_NO_FATAL_FAILURE(ClickGo());
    const std::vector<std::string> results = Results();
    WorkerHold::LetGo();
    Settle();
    EXPECT_FALSE(GoTicked());
    EXPECT_TRUE(IsWindowEnabled(Page(IDC_SCOPE_GO)));
    EXPECT_EQ(StepMoves(), c.movesOfTheCancelledRun) << "the run moved after the untick";
    EXPECT_EQ(Results(), results) << "the results changed after the untick";

    ASSERT_NO_FATAL_FAILURE(ClickGo());
    Settle();
    EXPECT_EQ(StepMoves(), c.movesOfTheCancelledRun + 1) << "Go after the untick moved nothing";
    EXPECT_FALSE(GoTicked()) << "the measurement did not end";
}

TEST_P(ScopeGoOnScreen, ATickAfterTheUntickRunsToItsOwnEnd) {
    const HoldCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAndHold(c));
    ASSERT_NO_FATAL_FAILURE(ClickGo());
    ASSERT_NO_FATAL_FAILURE(ClickGo());
    WorkerHold::At(TM_STEP_MEASURE, 1, &WorkerHold::LastPostedRuns);
    WorkerHold::LetGo();
    ASSERT_TRUE(PumpUntil(&WorkerHold::Reached)) << "the second run did not start";
    // Whatever the cancelled run posted came before the second run's first call.
    win32test::Pump();
    EXPECT_TRUE(GoTicked()) << "the cancelled run's end unticked Go of the run after it";

    WorkerHold::LetGo();
    Settle();
    EXPECT_FALSE(GoTicked()) << "the second run did not end";
    EXPECT_EQ(StepMoves(), c.movesOfTheCancelledRun + 1);
    EXPECT_EQ(win32test::Text(Page(IDC_SCOPE_POINTS)), std::to_string(MoveScopePage.Samples.SampleCount()))
        << "the results are not the second run's";
}

// The measurement's calls: the line cleared, the move with the first query, then one
// query per sample.
INSTANTIATE_TEST_SUITE_P(Held, ScopeGoOnScreen,
                         ::testing::Values(HoldCase{"WhileQueued", TM_POLL_POSITIONS, 1, 0},
                                           HoldCase{"AsTheLineIsCleared", TM_STEP_MEASURE, 1, 0},
                                           HoldCase{"AtTheMove", TM_STEP_MEASURE, 2, 1},
                                           HoldCase{"AtTheFirstSample", TM_STEP_MEASURE, 3, 1},
                                           HoldCase{"AtALaterSample", TM_STEP_MEASURE, 20, 1}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velquin_present
