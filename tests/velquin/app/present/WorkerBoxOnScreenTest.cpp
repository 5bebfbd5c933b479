// The boxes the worker shows when a calibration fails, and what comes before a run,
// through the X display against the simulated controller: a command given while
// the worker's box is open runs once the box is closed; the box speaks the chosen
// language; and neither the Terminal's reads nor a CAL that leaving the page
// stopped leave anything that fails the next CAL.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "MotionLogChecks.h"
#include "StopOnScreenFixture.h"
#include "fenlo/ControllerConfig.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/LibraryResults.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "win32/MessageBox.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

class WorkerBoxOnScreen : public StopOnScreenFixture {
protected:
    // Connected, the Manual Move page shown with X checked, the worker idle.
    void Prepare() {
        ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
        CheckAxes(0b0001);
        ASSERT_TRUE(PumpUntil([&] { return WorkerCaughtUp(); }));
        win32test::ResetModals();
    }
    POINT CalButton() const { return CentreOf(PageControl(ManualMovePage, IDC_MM_CAL)); }
    // The page idle as a person sees it: CAL shown, enabled and not pressed.
    bool CalReady() const {
        const HWND cal = PageControl(ManualMovePage, IDC_MM_CAL);
        return IsWindowVisible(cal) && IsWindowEnabled(cal) &&
               IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_CAL) != BST_CHECKED;
    }
    int Calibrations() const {
        return static_cast<int>(std::ranges::count_if(controller->MotionLog(), [](const fenlo::sim::MotionRecord& r) {
            return r.kind == fenlo::sim::MotionKind::Calibrate;
        }));
    }
};

// The stop input makes CAL's check before its step fail: the worker's box "Error
// 27" opens. The person clicks STOP under it, which gives the worker a position
// read, then closes the box. X stands elsewhere than the window last showed, and the
// clock stands still, so only that read can show it.
TEST_F(WorkerBoxOnScreen, ACommandGivenWhileTheWorkersBoxIsOpenRunsOnceItCloses) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    controller->SetStopInput(true);
    const std::string shownBefore = win32test::Text(Control(IDC_POSITION_X));
    controller->SetPosition(0, 12.5);
    const POINT cal = CalButton();
    const POINT stop = CentreOf(Control(IDC_STOP));

    bool shown = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(cal);
            const unsigned long box = hand.Titled("Error 27");
            shown = box != 0;
            if (!shown) return;
            hand.Click(stop);
            static_cast<void>(Eventually("the STOP to reach the controller", [&] { return StopReached(*controller); }));
            hand.KeyThatCloses("Return", box);
        },
        [&] { return WorkerCaughtUp() && IsWindowEnabled(MainWindow()); });
    ASSERT_TRUE(shown) << "the worker's box did not open";
    EXPECT_TRUE(done);
    EXPECT_TRUE(StopReached(*controller));
    EXPECT_TRUE(StartsAfterStop(*controller).empty()) << "a motion started after the stop";
    EXPECT_NE(shownBefore, "12.5000");
    EXPECT_EQ(win32test::Text(Control(IDC_POSITION_X)), "12.5000")
        << "the position read STOP gave the worker under its box never ran";
}

// The worker held at the first library call of its calibration until the test lets
// it go.
std::atomic<bool> g_holdCalibration{false};
std::atomic<bool> g_calibrationHeld{false};

void HoldTheCalibration() {
    const CFenloThread* worker = WorkerThread.load();
    if (!worker || GetCurrentThreadId() != worker->m_nThreadID ||
        worker->CurrentCommand.load() != static_cast<int>(TM_CALIBRATE))
        return;
    g_calibrationHeld = true;
    g_calibrationHeld.notify_all();
    g_holdCalibration.wait(true);
}

void LetTheCalibrationGo() {
    g_holdCalibration = false;
    g_holdCalibration.notify_all();
}

// X runs, and CAL's check before its step will find no reply: the worker's box
// "Communication Error" opens. The person's hand goes down on STOP while the worker
// is held before that check, the worker goes on, and the hand comes up only once
// the box is open (or the stop was taken). A click that acts on its release lost
// the stop to the box, which took the focus from STOP: X ran on.
TEST_F(WorkerBoxOnScreen, AClickOnStopThatABoxOpensDuringStillStops) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_EQ(controller->Move(0b0001, {90, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(500);
    ASSERT_FALSE(controller->Idle(0b0001));
    controller->FailGetError(library_result::kTimeout);
    const POINT cal = CalButton();
    const POINT stop = CentreOf(Control(IDC_STOP));
    const HWND stopButton = Control(IDC_STOP);
    const unsigned long shown = Shown();
    const CControllerLink* link = Link.load();
    const std::uint64_t before = link->StopCount();
    const auto taken = [&] { return link->StopCount() > before; };
    const char* const caption = "Communication Error";
    g_holdCalibration = true;
    g_calibrationHeld = false;
    CControllerLink::SetCallHook(&HoldTheCalibration);

    bool held = false;
    bool down = false;
    bool boxOrStop = false;
    bool stopped = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(cal);
            held = Eventually("the calibration to be held", [] { return g_calibrationHeld.load(); });
            XDisplayUser slowHand(s_server->Name());
            slowHand.SlowClick(shown, stop, [&] {
                down = Eventually("the press on STOP to arrive", [&] {
                    return taken() || (SendMessage(stopButton, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
                });
                LetTheCalibrationGo();
                boxOrStop = Eventually("the box or the STOP",
                                       [&] { return taken() || FindWindow(nullptr, caption) != nullptr; });
            });
            stopped = Eventually("the STOP to reach the controller", [&] { return StopReached(*controller); });
            if (FindWindow(nullptr, caption)) hand.KeyThatCloses("Return", hand.Titled(caption));
        },
        [&] { return WorkerCaughtUp() && IsWindowEnabled(MainWindow()); });
    CControllerLink::SetCallHook(nullptr);
    LetTheCalibrationGo();
    controller->FailGetError(0);
    ASSERT_TRUE(held) << "the calibration did not start";
    ASSERT_TRUE(down) << "the press on STOP did not arrive";
    EXPECT_TRUE(boxOrStop);
    EXPECT_TRUE(done);
    EXPECT_TRUE(stopped) << "the click on STOP was lost to the box that opened while the button was down";
    EXPECT_TRUE(controller->Idle(0b0001)) << "X runs on";
    if (stopped) {
        EXPECT_TRUE(StartsAfterStop(*controller).empty()) << "a motion started after the stop";
    }
}

// A person opens the Command Terminal, whose reads for replies time out while the
// controller says nothing, and comes back to click CAL: the run's check before its
// step does not take those reads for its own ("No reply from controller!").
TEST_F(WorkerBoxOnScreen, CalAfterAVisitToTheTerminalWorks) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const POINT cal = CalButton();
    const POINT terminal = CentreOfTreeItem(kTerminalSlot);
    const POINT manualMove = CentreOfTreeItem(kManualMoveSlot);

    bool calAgain = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(terminal);
            // Time runs from here on: the page's reply timer gives the worker its
            // reads, and later the calibration runs to its end.
            const std::int64_t shown = Clock.Now();
            Clock.SetAutoAdvance(true);
            static_cast<void>(
                Eventually("half a second of the program's time", [&] { return Clock.Now() - shown > 500'000; }));
            hand.Click(manualMove);
            calAgain = Eventually("the page to come back to idle", [&] { return CalReady(); });
            if (calAgain) hand.Click(cal);
        },
        [&] { return Calibrations() == 1 && CalReady(); });
    Clock.SetAutoAdvance(false);
    ASSERT_TRUE(calAgain) << "the page did not come back to idle";
    EXPECT_TRUE(done) << "CAL did not run to its end";
    for (const win32::MessageBoxRecord& box : win32test::MessageBoxes())
        ADD_FAILURE() << box.request.caption << ": " << box.request.text;
    EXPECT_EQ(Calibrations(), 1);
}

class StopLeavesAnError : public WorkerBoxOnScreen {
protected:
    void BeforeStart() override {
        WorkerBoxOnScreen::BeforeStart();
        UseController(fenlo::sim::ConfigFromSpec({.stop_error = 14}));
    }
};

TEST_F(StopLeavesAnError, CalAfterLeavingThePageDuringOneWorks) {
    ASSERT_NO_FATAL_FAILURE(Prepare());
    const POINT cal = CalButton();
    const POINT terminal = CentreOfTreeItem(kTerminalSlot);
    const POINT manualMove = CentreOfTreeItem(kManualMoveSlot);

    bool leftDuringCal = false;
    bool calAgain = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(cal);
            leftDuringCal = Eventually("CAL to move X", [&] { return !controller->Idle(0b0001); });
            hand.Click(terminal);
            hand.Click(manualMove);
            calAgain = Eventually("the page to come back to idle", [&] { return CalReady(); });
            if (!calAgain) return;
            hand.Click(cal);
            Clock.SetAutoAdvance(true);  // the calibration runs to its end
        },
        [&] { return Calibrations() == 2 && CalReady(); });
    Clock.SetAutoAdvance(false);
    ASSERT_TRUE(leftDuringCal) << "CAL did not start";
    ASSERT_TRUE(calAgain) << "the page did not come back to idle";
    EXPECT_TRUE(done) << "the second CAL did not run to its end";
    for (const win32::MessageBoxRecord& box : win32test::MessageBoxes())
        ADD_FAILURE() << box.request.caption << ": " << box.request.text;
    EXPECT_EQ(Calibrations(), 2);
    EXPECT_EQ(controller->StatusLimitText().substr(0, 1), "A") << "X is not calibrated";
}

// The box of a calibration whose check found no reply (the library's GetError
// failed), in each language of the program's settings.
struct LanguageCase {
    const char* name;
    int language;
    const char* text;  // Windows-1252
    const char* caption;
};

const LanguageCase kLanguageCases[] = {
    {"English", 0, "No reply from controller!", "Communication Error"},
    {"German", 1, "Keine Antwort von der Steuerung.", "Fehler"},
    {"French", 2, "Pas de r\xE9ponse du contr\xF4leur.", "Erreur"},
};

class WorkerBoxLanguage : public WorkerBoxOnScreen, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void BeforeStart() override {
        WorkerBoxOnScreen::BeforeStart();
        WriteWorkFile("Velquin.ini", "[Common]\r\nLanguage=" + std::to_string(GetParam().language) + "\r\n");
    }
};

TEST_P(WorkerBoxLanguage, TheRunsErrorBoxSpeaksTheChosenLanguage) {
    const LanguageCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    controller->FailGetError(library_result::kTimeout);
    const POINT cal = CalButton();

    bool shown = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(cal);
            const unsigned long box = hand.Titled(c.caption);
            shown = box != 0;
            if (shown) hand.KeyThatCloses("Return", box);
        },
        [&] { return WorkerCaughtUp() && IsWindowEnabled(MainWindow()); });
    controller->FailGetError(0);
    EXPECT_TRUE(done);
    const std::vector<win32::MessageBoxRecord> boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, c.text);
    EXPECT_EQ(boxes[0].request.caption, c.caption);
    EXPECT_TRUE(shown) << "no box titled \"" << c.caption << "\" showed";
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, WorkerBoxLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velquin_present
