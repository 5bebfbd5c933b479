// STOP during the runs a person starts by their buttons, through the X display: a
// meander scan, a position list loaded from a file, Cal Learn. The clock stands
// still, so a move of a run lasts until STOP ends it. Once STOP reached the
// controller nothing starts any more (no step, no row, no return to start), the
// run ends with its buttons back, and no box blames the user's stop.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "MotionLogChecks.h"
#include "StopOnScreenFixture.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/CalLearnDlg.h"
#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

using fenlo::sim::MotionRecord;

enum class RunKind { Meander, PositionList };
// Where the run is when the person stops it.
enum class StopAt {
    DuringAMove,           // its first move, which the still clock never ends
    BetweenSteps,          // the first move over, in the pause after it
    Halted,                // there, and Halt clicked
    WaitingForAStep,       // step mode, before the first step
    RightAfterAStepClick,  // step mode, STOP right after '>': while the run decides its move
    WaitingForAnInput,     // I/O mode, for an input that stays low
};

bool InStepMode(StopAt at) { return at == StopAt::WaitingForAStep || at == StopAt::RightAfterAStepClick; }

bool WaitsFirst(StopAt at) { return at == StopAt::WaitingForAStep || at == StopAt::WaitingForAnInput; }

// The moves a run started before STOP: the first one, unless it waits for the
// step button or an input; a step's move may have gone out before STOP came.
int FewestStartsBefore(StopAt at) { return InStepMode(at) || WaitsFirst(at) ? 0 : 1; }
int MostStartsBefore(StopAt at) { return WaitsFirst(at) ? 0 : 1; }

struct RunStopCase {
    const char* name;
    RunKind run;
    StopAt at;
    StopBy stop;
};

// The page of a run, its three push-like boxes and its step button.
struct RunBoxes {
    CPage& page;
    int start;
    int halt;
    int cancel;
    int step;
};

class StopRunsFixture : public StopOnScreenFixture {
protected:
    // Nothing started after STOP, and between fewest and most starts before it.
    void ExpectNothingStartedAfterStop(int fewest, int most) {
        int before = 0;
        for (const MotionRecord& r : StartsAfterStop(*controller, &before))
            ADD_FAILURE() << "motion of kind " << static_cast<int>(r.kind) << " (axes " << r.mask << ") started at "
                          << r.time_us << " us after STOP";
        EXPECT_GE(before, fewest) << "STOP did not come where the test meant it to";
        EXPECT_LE(before, most) << "STOP did not come where the test meant it to";
    }
    // Whatever the program still had in hand plays out on a running clock.
    void LetTimePass() {
        Clock.SetAutoAdvance(true);
        AwaitWorker();
        win32test::Advance(5000);
        AwaitWorker();
        Clock.SetAutoAdvance(false);
    }
    void ClickOn(const CPage& page, int id) { UserClicks(CentreOf(PageControl(page, id))); }
    // A box or radio button brought to checked (or not) by the person's click.
    void SetByClick(const CPage& page, int id, bool checked) {
        const auto is = [&] { return (IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED) == checked; };
        if (is()) return;
        ClickOn(page, id);
        ASSERT_TRUE(PumpUntil(is)) << "control " << id;
    }
    void ShowPageOf(int slot, const CPage& page) {
        UserClicks(CentreOfTreeItem(slot));
        ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &page; }));
    }
};

class StopRunOnScreen : public StopRunsFixture, public ::testing::WithParamInterface<RunStopCase> {
protected:
    // The user's settings: in I/O mode both runs wait before each move for the AUX
    // input "V/R In" to go high, which it never does here.
    void BeforeStart() override {
        StopRunsFixture::BeforeStart();
        const std::string waitForInput = "AttachIO=1\r\nOptionInput=3\r\nAuxIoIn=1\r\nIoInPol=1\r\nEdge=0\r\n";
        WriteWorkFile("Velquin.ini", "[DLG\\4]\r\n" + waitForInput + "[DLG\\5]\r\n" + waitForInput);
    }
    static RunBoxes BoxesOf(RunKind run) {
        if (run == RunKind::Meander) return {MeanderPage, IDC_ME_START, IDC_ME_HALT, IDC_ME_CANCEL, IDC_ME_STEP};
        return {PositionListPage, IDC_PL_START, IDC_PL_HALT, IDC_PL_CANCEL, IDC_PL_STEP};
    }
    // Step mode, or pause mode with a second after each move on the still clock.
    void ChooseStepping(const CPage& page, StopAt at) {
        if (InStepMode(at)) {
            ASSERT_NO_FATAL_FAILURE(SetByClick(page, IDC_RUN_STEP_MODE, true));
            return;
        }
        if (at == StopAt::WaitingForAnInput) {
            ASSERT_NO_FATAL_FAILURE(SetByClick(page, IDC_RUN_IO_MODE, true));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(SetByClick(page, IDC_RUN_PAUSE_MODE, true));
        win32test::TypeText(PageControl(page, IDC_RUN_PAUSE), "1");
    }
    // Two lines of four 10 mm steps along X, back to the start at the end.
    void PrepareMeander(StopAt at) {
        ASSERT_NO_FATAL_FAILURE(ShowPageOf(kMeanderSlot, MeanderPage));
        ASSERT_NO_FATAL_FAILURE(SetByClick(MeanderPage, IDC_ME_STANDARD, true));
        for (const auto& [id, text] : {std::pair{IDC_ME_COUNT_X, "4"}, std::pair{IDC_ME_COUNT_Y, "1"},
                                       std::pair{IDC_ME_LEN_X, "10"}, std::pair{IDC_ME_LEN_Y, "10"}})
            win32test::TypeText(PageControl(MeanderPage, id), text);
        if (IsWindowEnabled(PageControl(MeanderPage, IDC_ME_COUNT_Z)))
            win32test::TypeText(PageControl(MeanderPage, IDC_ME_COUNT_Z), "0");
        ASSERT_NO_FATAL_FAILURE(SetByClick(MeanderPage, IDC_ME_RETURN_TO_START, true));
        ASSERT_NO_FATAL_FAILURE(ChooseStepping(MeanderPage, at));
    }
    // A list of X positions far apart, loaded through the page's chooser, run endlessly.
    void PreparePositionList(StopAt at) {
        WriteWorkFile("far.fpl", "-40 0 0\r\n40 0 0\r\n-40 0 0\r\n40 0 0\r\n");
        ASSERT_NO_FATAL_FAILURE(ShowPageOf(kPositionListSlot, PositionListPage));
        const HWND list = PageControl(PositionListPage, IDC_PL_LIST);
        ASSERT_TRUE(UserAnswersChooser(PageControl(PositionListPage, IDC_PL_LOAD), "Load Position List: ", "far.fpl",
                                       [&] { return SendMessage(list, LVM_GETITEMCOUNT, 0, 0) == 4; }))
            << "the list did not load";
        ASSERT_NO_FATAL_FAILURE(SetByClick(PositionListPage, IDC_PL_RELATIVE, false));
        ASSERT_NO_FATAL_FAILURE(SetByClick(PositionListPage, IDC_PL_ENDLESS_LOOP, true));
        ASSERT_NO_FATAL_FAILURE(ChooseStepping(PositionListPage, at));
    }
    // The person clicks Start, and the run's first move has X going; in step mode
    // the run waits for the step button.
    void StartRun(const RunBoxes& boxes, StopAt at) {
        ClickOn(boxes.page, boxes.start);
        ASSERT_TRUE(PumpUntil([&] { return IsDlgButtonChecked(boxes.page.m_hWnd, boxes.start) == BST_CHECKED; }));
        if (InStepMode(at)) {
            ASSERT_TRUE(IsWindowEnabled(PageControl(boxes.page, boxes.step)));
        } else if (at == StopAt::WaitingForAnInput) {
            ASSERT_TRUE(ServeUntil("the run to wait for the input", [&] {
                return !controller->CommandLog().empty() && controller->CommandLog().back() == "adigin 1";
            })) << "the run does not wait for the input";
        } else {
            ASSERT_TRUE(XMoves()) << "the run's first move did not start";
        }
    }
    // The first move over: the run waits in its pause, which the still clock never ends.
    void EndTheFirstMove() {
        Clock.Advance(controller->EndTime(0b1111) - Clock.Now());
        ASSERT_TRUE(controller->Idle(0b1111));
    }
    // The run has ended as after any stop: Start can be clicked again, Halt and
    // Cancel are back to their idle state.
    void ExpectRunEnded(const RunBoxes& boxes) {
        const HWND page = boxes.page.m_hWnd;
        EXPECT_NE(IsDlgButtonChecked(page, boxes.start), BST_CHECKED) << "Start still pressed";
        EXPECT_TRUE(IsWindowEnabled(PageControl(boxes.page, boxes.start)));
        for (const int id : {boxes.halt, boxes.cancel}) {
            EXPECT_NE(IsDlgButtonChecked(page, id), BST_CHECKED) << "box " << id;
            EXPECT_FALSE(IsWindowEnabled(PageControl(boxes.page, id))) << "box " << id;
        }
    }
};

TEST_P(StopRunOnScreen, NothingStartsAfterStopAndTheRunEnds) {
    const RunStopCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Connect());
    if (c.run == RunKind::Meander) {
        ASSERT_NO_FATAL_FAILURE(PrepareMeander(c.at));
    } else {
        ASSERT_NO_FATAL_FAILURE(PreparePositionList(c.at));
    }
    const RunBoxes boxes = BoxesOf(c.run);
    controller->ClearMoveLog();
    ASSERT_NO_FATAL_FAILURE(StartRun(boxes, c.at));
    if (c.at == StopAt::BetweenSteps || c.at == StopAt::Halted) {
        ASSERT_NO_FATAL_FAILURE(EndTheFirstMove());
    }

    const POINT stopButton = CentreOf(Control(IDC_STOP));
    const POINT stepButton = CentreOf(PageControl(boxes.page, boxes.step));
    const POINT haltBox = CentreOf(PageControl(boxes.page, boxes.halt));
    const bool ended = WhileThePersonActs(
        [&](Person& hand) {
            if (c.at == StopAt::Halted) hand.Click(haltBox);
            if (c.at == StopAt::RightAfterAStepClick) hand.Click(stepButton);
            if (c.stop == StopBy::Esc)
                hand.Key("Escape");
            else
                hand.Click(stopButton);
        },
        [&] { return WorkerCaughtUp() && IsDlgButtonChecked(boxes.page.m_hWnd, boxes.start) != BST_CHECKED; });
    EXPECT_TRUE(controller->Idle(0b1111)) << "the axes still run";
    ExpectNothingStartedAfterStop(FewestStartsBefore(c.at), MostStartsBefore(c.at));
    ExpectRunEnded(boxes);
    for (const win32::MessageBoxRequest& box : NewMessages()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_TRUE(ended) << "the run did not end while the clock stood still";

    // Nothing kept for later either.
    LetTimePass();
    ExpectNothingStartedAfterStop(FewestStartsBefore(c.at), MostStartsBefore(c.at));
    ExpectRunEnded(boxes);
}

INSTANTIATE_TEST_SUITE_P(
    ThroughTheDisplay, StopRunOnScreen,
    ::testing::Values(
        RunStopCase{"MeanderMoveEsc", RunKind::Meander, StopAt::DuringAMove, StopBy::Esc},
        RunStopCase{"MeanderMoveStop", RunKind::Meander, StopAt::DuringAMove, StopBy::StopButton},
        RunStopCase{"MeanderPauseEsc", RunKind::Meander, StopAt::BetweenSteps, StopBy::Esc},
        RunStopCase{"MeanderPauseStop", RunKind::Meander, StopAt::BetweenSteps, StopBy::StopButton},
        RunStopCase{"MeanderHaltedEsc", RunKind::Meander, StopAt::Halted, StopBy::Esc},
        RunStopCase{"MeanderHaltedStop", RunKind::Meander, StopAt::Halted, StopBy::StopButton},
        RunStopCase{"MeanderWaitingForAStepEsc", RunKind::Meander, StopAt::WaitingForAStep, StopBy::Esc},
        RunStopCase{"MeanderWaitingForAStepStop", RunKind::Meander, StopAt::WaitingForAStep, StopBy::StopButton},
        RunStopCase{"MeanderStepEsc", RunKind::Meander, StopAt::RightAfterAStepClick, StopBy::Esc},
        RunStopCase{"MeanderStepStop", RunKind::Meander, StopAt::RightAfterAStepClick, StopBy::StopButton},
        RunStopCase{"MeanderWaitingForAnInputEsc", RunKind::Meander, StopAt::WaitingForAnInput, StopBy::Esc},
        RunStopCase{"MeanderWaitingForAnInputStop", RunKind::Meander, StopAt::WaitingForAnInput, StopBy::StopButton},
        RunStopCase{"ListRowEsc", RunKind::PositionList, StopAt::DuringAMove, StopBy::Esc},
        RunStopCase{"ListRowStop", RunKind::PositionList, StopAt::DuringAMove, StopBy::StopButton},
        RunStopCase{"ListPauseEsc", RunKind::PositionList, StopAt::BetweenSteps, StopBy::Esc},
        RunStopCase{"ListPauseStop", RunKind::PositionList, StopAt::BetweenSteps, StopBy::StopButton},
        RunStopCase{"ListHaltedEsc", RunKind::PositionList, StopAt::Halted, StopBy::Esc},
        RunStopCase{"ListHaltedStop", RunKind::PositionList, StopAt::Halted, StopBy::StopButton},
        RunStopCase{"ListWaitingForAStepEsc", RunKind::PositionList, StopAt::WaitingForAStep, StopBy::Esc},
        RunStopCase{"ListWaitingForAStepStop", RunKind::PositionList, StopAt::WaitingForAStep, StopBy::StopButton},
        RunStopCase{"ListStepEsc", RunKind::PositionList, StopAt::RightAfterAStepClick, StopBy::Esc},
        RunStopCase{"ListStepStop", RunKind::PositionList, StopAt::RightAfterAStepClick, StopBy::StopButton},
        RunStopCase{"ListWaitingForAnInputEsc", RunKind::PositionList, StopAt::WaitingForAnInput, StopBy::Esc},
        RunStopCase{"ListWaitingForAnInputStop", RunKind::PositionList, StopAt::WaitingForAnInput, StopBy::StopButton}),
    [](const ::testing::TestParamInfo<RunStopCase>& info) { return std::string(info.param.name); });

// ---- Cal Learn ------------------------------------------------------------------------

// The dialog is modal: the main window, STOP with it, takes no clicks meanwhile. A
// person stops Cal Learn by Esc or by clicking its pressed box again.
enum class CalLearnStop { Esc, ItsBoxAgain };

class StopCalLearnOnScreen : public StopRunsFixture, public ::testing::WithParamInterface<CalLearnStop> {
protected:
    static std::string DialogCaption() {
        return AxisSettingsTable[0].EncoderRefSignal == 2 ? "Cal Learn for Axis 1"
                                                          : "Cal Learn NOT AVAILABLE, wrong Encoder Ref.Mark Setting";
    }
    // The dialog lets the controller settle before the run: once it has set the
    // other boxes aside, the clock goes on by that while each time the window thread
    // is back at a wait (it answers a message sent to the dialog there) and X does
    // not move yet. X's run, once started, is far longer than one such step.
    bool ClockUntilXMoves(HWND dialog) {
        static_cast<void>(Eventually("the dialog to set its other boxes aside",
                                     [&] { return !IsWindowEnabled(GetDlgItem(dialog, IDC_CL_RM)); }));
        for (;;) {
            SendMessage(dialog, WM_NULL, 0, 0);
            if (!controller->Idle(0b0001)) return true;
            Clock.AdvanceMillis(kSettleMs);
        }
    }
    static constexpr int kSettleMs = 50;  // the dialog's
};

TEST_P(StopCalLearnOnScreen, NothingStartsAfterStopAndItsBoxesComeBack) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
    controller->ClearMoveLog();
    const std::string caption = DialogCaption();
    bool started = false;
    bool boxesBack = false;
    // The dialog's modal loop runs inside this thread's pump: the person does all,
    // and closes the dialog at the end.
    const bool closed = WhileThePersonActs(
        [&](Person& hand) {
            hand.Key("c", true);
            const unsigned long shown = hand.Titled(caption);
            const HWND dialog = FindWindow(nullptr, caption.c_str());
            if (!shown || !dialog) return;
            const auto at = [&](int id) { return present_test::CentreOnDisplay(dialog, GetDlgItem(dialog, id)); };
            hand.Click(at(IDC_CL_CAL_LEARN), shown);
            if (const unsigned long question = hand.Titled("Cal Learn")) hand.Key("Return", false, question);
            started = ClockUntilXMoves(dialog);
            if (GetParam() == CalLearnStop::Esc)
                hand.Key("Escape", false, shown);
            else
                hand.Click(at(IDC_CL_CAL_LEARN), shown);
            const auto back = [&] {
                return WorkerCaughtUp() && IsDlgButtonChecked(dialog, IDC_CL_CAL_LEARN) != BST_CHECKED &&
                       IsWindowEnabled(GetDlgItem(dialog, IDC_CL_CAL)) &&
                       IsWindowEnabled(GetDlgItem(dialog, IDC_CL_RM));
            };
            boxesBack = Eventually("the run's boxes to come back", back);
            hand.Click(at(IDOK), shown);
        },
        [&] { return CalLearnOpen == 0; });
    ASSERT_TRUE(started) << "Cal Learn did not start X";
    EXPECT_TRUE(closed) << "the dialog did not close";
    EXPECT_TRUE(boxesBack) << "the run's boxes did not come back";
    EXPECT_TRUE(controller->Idle(0b1111)) << "the axes still run";
    ExpectNothingStartedAfterStop(1, 1);
    const std::vector<win32::MessageBoxRequest> boxes = NewMessages();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Cal Learn") << "the question before the run";
    for (std::size_t i = 1; i < boxes.size(); ++i) ADD_FAILURE() << boxes[i].caption << ": " << boxes[i].text;

    LetTimePass();
    ExpectNothingStartedAfterStop(1, 1);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, StopCalLearnOnScreen,
                         ::testing::Values(CalLearnStop::Esc, CalLearnStop::ItsBoxAgain),
                         [](const ::testing::TestParamInfo<CalLearnStop>& info) {
                             return std::string(info.param == CalLearnStop::Esc ? "Esc" : "ItsBoxAgain");
                         });

}  // namespace
}  // namespace velquin_present
