// STOP as a person presses it, through the X display: the worker holds the link in
// a long call (the clock stands still, so only STOP can end it), the person asks for
// a move (a click on "> Absolute", two clicks, an F-key's command file), then presses
// Esc or clicks STOP. The window thread waits for the link meanwhile; it must read
// the display, stop the axes at once and let nothing asked before STOP reach the
// controller after it. Close ends the program while the worker hangs in a call.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "MotionLogChecks.h"
#include "StopOnScreenFixture.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/WorkerShutdown.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/support/OperationFixture.h"
#include "win32/Clock.h"
#include "win32/ModalHost.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

constexpr int kCommandFileKey = 8;  // F8
constexpr int kCommandFileAction = 5;

enum class LongCall { Calibration, RangeRun };
enum class Request { OneClick, TwoClicks, CommandFile };

struct StopCase {
    const char* name;
    LongCall call;
    Request request;
    StopBy stop;
};

class StopOnScreen : public StopOnScreenFixture, public ::testing::WithParamInterface<StopCase> {
protected:
    // Connected, Manual Move shown, X checked with 30 as its target.
    void PrepareManualMove() {
        ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
        CheckAxes(0b0001);
        win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "30");
    }
    // The person clicks CAL or RM, and the worker's call has started X.
    void StartLongCall(LongCall call) {
        const int box = call == LongCall::Calibration ? IDC_MM_CAL : IDC_MM_RM;
        UserClicks(CentreOf(PageControl(ManualMovePage, box)));
        ASSERT_TRUE(PumpUntil([&] { return IsDlgButtonChecked(ManualMovePage.m_hWnd, box) == BST_CHECKED; }));
        ASSERT_TRUE(XMoves()) << "the worker's call did not start";
    }
    // F8 sends a command file whose first line moves X the whole way.
    void MakeCommandFileKey() {
        std::string lines = "!moa x -45\r\n";
        for (int i = 0; i < 50; ++i) lines += "?pos\r\n";
        WriteWorkFile("far.fcl", lines);
        FunctionKeySettings& key = FunctionKeyTable[kCommandFileKey];
        key.FKeyType = kCommandFileAction;
        std::snprintf(key.FKeyFileName, sizeof key.FKeyFileName, "%s", (WorkDir() / "far.fcl").c_str());
    }
    // Nothing that moves went out after the first StopAxes, and no move at all
    // (the only ones were asked for before STOP).
    void ExpectNothingMovedAfterStop() {
        const std::vector<std::string> calls = operation_test::SpiedCalls();
        const auto stop =
            std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("StopAxes"); });
        ASSERT_NE(stop, calls.end()) << "STOP was not sent";
        for (auto call = stop; call != calls.end(); ++call) EXPECT_FALSE(call->starts_with("Move")) << *call;
        EXPECT_TRUE(controller->MoveLog().empty()) << "a move asked for before STOP reached the controller";
        const std::vector<std::string> log = controller->CommandLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "!moa x -45"), 0) << "the command file's move went out";
    }
};

TEST_P(StopOnScreen, StopsAtOnceAndNothingAskedBeforeItGoesOut) {
    const StopCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PrepareManualMove());
    if (c.request == Request::CommandFile) MakeCommandFileKey();
    ASSERT_NO_FATAL_FAILURE(StartLongCall(c.call));
    operation_test::ClearSpiedCalls();
    controller->ClearMoveLog();
    controller->ClearCommandLog();

    const POINT absolute = CentreOf(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
    const POINT stopButton = CentreOf(Control(IDC_STOP));
    const bool stopped = WhileThePersonActs(
        [&](Person& hand) {
            if (c.request == Request::CommandFile) hand.Key("F8");
            if (c.request != Request::CommandFile) hand.Click(absolute);
            if (c.request == Request::TwoClicks) hand.Click(absolute);
            if (c.stop == StopBy::Esc)
                hand.Key("Escape");
            else
                hand.Click(stopButton);
        },
        [&] { return WorkerCaughtUp(); });
    EXPECT_TRUE(stopped) << "STOP did not end the worker's call while the clock stood still";
    EXPECT_TRUE(controller->Idle(0b1111)) << "the axes still run";
    ExpectNothingMovedAfterStop();
    EXPECT_TRUE(NewMessages().empty()) << "a move STOP overtook is no failure";

    // Nothing kept for later moves either.
    Clock.SetAutoAdvance(true);
    AwaitWorker();
    win32test::Pump();
    Clock.SetAutoAdvance(false);
    ExpectNothingMovedAfterStop();
}

INSTANTIATE_TEST_SUITE_P(
    ThroughTheDisplay, StopOnScreen,
    ::testing::Values(
        StopCase{"CalibrationClickEsc", LongCall::Calibration, Request::OneClick, StopBy::Esc},
        StopCase{"CalibrationClickStop", LongCall::Calibration, Request::OneClick, StopBy::StopButton},
        StopCase{"CalibrationTwoClicksEsc", LongCall::Calibration, Request::TwoClicks, StopBy::Esc},
        StopCase{"CalibrationTwoClicksStop", LongCall::Calibration, Request::TwoClicks, StopBy::StopButton},
        StopCase{"CalibrationCommandFileEsc", LongCall::Calibration, Request::CommandFile, StopBy::Esc},
        StopCase{"RangeRunClickEsc", LongCall::RangeRun, Request::OneClick, StopBy::Esc},
        StopCase{"RangeRunTwoClicksStop", LongCall::RangeRun, Request::TwoClicks, StopBy::StopButton},
        StopCase{"RangeRunCommandFileStop", LongCall::RangeRun, Request::CommandFile, StopBy::StopButton}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// ---- A command file of short moves ------------------------------------------------------

// F8 sends a long file of short Y moves, each line sent on its own; Esc comes while
// the worker sends them. Whatever line was on its way, no move starts after the
// stop reached the controller. Pressed again and again, as the moment Esc lands
// among the lines differs each time.
TEST_F(StopOnScreenFixture, EscDuringACommandFileOfShortMovesLetsNoLineOutAfterIt) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
    std::string lines;
    for (int i = 0; i < 60000; ++i) lines += "!mor y 0.01\r\n";
    WriteWorkFile("steps.fcl", lines);
    FunctionKeySettings& key = FunctionKeyTable[kCommandFileKey];
    key.FKeyType = kCommandFileAction;
    std::snprintf(key.FKeyFileName, sizeof key.FKeyFileName, "%s", (WorkDir() / "steps.fcl").c_str());
    Clock.SetAutoAdvance(true);  // each line's move runs its course meanwhile

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(PumpUntil([&] { return WorkerCaughtUp(); }));
        controller->ClearMoveLog();
        const bool stopped = WhileThePersonActs(
            [&](Person& hand) {
                hand.Key("F8");
                hand.Key("Escape");
            },
            // The worker is idle before F8: it has caught up only once the stop came.
            [&] { return StopReached(*controller) && WorkerCaughtUp(); });
        ASSERT_TRUE(stopped);
        EXPECT_TRUE(StartsAfterStop(*controller).empty()) << "a line's move started after the stop";
    }
    Clock.SetAutoAdvance(false);
}

// ---- Esc while a box holds the main window -----------------------------------------------

// X runs and a refused move's box is open, which holds the main window: the person
// presses Esc. Esc, a hot key, stops X all the same (a click on STOP there:
// StopOverModalTest.cpp).
TEST_F(StopOnScreenFixture, EscStopsWhileABoxHoldsTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
    CheckAxes(0b0001);
    win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "30");
    ASSERT_TRUE(PumpUntil([&] { return WorkerCaughtUp(); }));
    controller->RefuseMove(1, 27);  // X's run below is taken, the click's move refused
    ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(500);

    const POINT absolute = CentreOf(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
    bool boxShown = false;
    bool stoppedUnderTheBox = false;
    const bool done = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(absolute);
            const unsigned long box = hand.Titled("Error 27");
            boxShown = box != 0;
            if (!boxShown) return;
            hand.Key("Escape");
            stoppedUnderTheBox = Eventually("Esc to stop X under the box", [&] { return controller->Idle(0b0001); });
            hand.Key("Return", false, box);
        },
        [&] { return WorkerCaughtUp(); });
    EXPECT_TRUE(done);
    ASSERT_TRUE(boxShown) << "the refused move showed no box";
    EXPECT_TRUE(stoppedUnderTheBox) << "Esc did nothing while the box was open";
}

// ---- A Terminal command that waits for ever ------------------------------------------

// X runs, the controller hangs (a library call blocks, deaf to the abort flag), the
// person sends a Terminal command and presses Esc: the window still reads the
// display and STOP reaches the axes.
TEST_F(StopOnScreenFixture, EscStopsWhileATerminalCommandWaitsForAHungController) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    SelectSlot(kTerminalSlot);
    ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(500);
    controller->SetHung(true);

    const POINT commandLine = CentreOf(PageControl(TerminalPage, IDC_TERM_COMMAND));
    const bool stopped = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(commandLine);
            for (const char* key : {"v", "e", "r", "Return", "Escape"}) hand.Key(key);
        },
        [&] { return controller->Idle(0b0001); });
    EXPECT_TRUE(stopped) << "Esc waited for the Terminal's command";
    EXPECT_TRUE(controller->Hung()) << "STOP came while the call still hung";
    controller->SetHung(false);
    AwaitWorker();
}

// ---- What a stopped call left on the line ----------------------------------------------

// CAL, Esc a second later, CAL again: the second run starts as the first did, with
// no error box that blames it for what the stopped one left.
TEST_F(StopOnScreenFixture, ACalibrationAfterAStoppedOneStartsWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
    CheckAxes(0b0001);
    const POINT cal = CentreOf(PageControl(ManualMovePage, IDC_MM_CAL));
    // An error box waits for a person's answer: one who watches the display for it
    // throughout gives it.
    const std::jthread answer([name = s_server->Name()](std::stop_token stop) {
        XDisplayUser hand(name);
        if (const unsigned long box = hand.WaitForTitled("Communication Error", stop)) hand.Key(box, "Return");
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        UserClicks(cal);
        ASSERT_TRUE(PumpUntil([&] { return IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_CAL) == BST_CHECKED; }));
        ASSERT_TRUE(XMoves()) << "the calibration did not start";
        Clock.AdvanceMillis(1000);
        m_user->Key(Shown(), "Escape");
        ASSERT_TRUE(PumpUntil([&] { return controller->Idle(0b1111) && WorkerCaughtUp(); }));
        ASSERT_TRUE(PumpUntil([&] { return IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_CAL) != BST_CHECKED; }));
        for (const win32::MessageBoxRequest& box : NewMessages()) ADD_FAILURE() << box.text;
    }
}

// ---- Close while the worker hangs in a library call -----------------------------------

enum class CloseBy { CloseButton, AltF4 };

class CloseOnScreen : public StopOnScreenFixture, public ::testing::WithParamInterface<CloseBy> {
protected:
    // Manual Move with X checked and a target; the worker hangs in a status poll.
    void HangTheWorker() {
        ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
        CheckAxes(0b0001);
        win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "30");
        CFenloThread* worker = WorkerThread.load();
        ASSERT_TRUE(PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
        controller->SetHung(true);
        ASSERT_TRUE(worker->PostCommand(TM_POLL_STATUS));
        while (worker->CurrentCommand != static_cast<int>(TM_POLL_STATUS)) std::this_thread::yield();
        controller->ClearMoveLog();
    }
    // The person's Close: the button (at closeButton on the display) or Alt+F4.
    static void PressClose(Person& hand, POINT closeButton) {
        if (GetParam() == CloseBy::CloseButton)
            hand.Click(closeButton);
        else
            hand.Key("F4", true);
    }
};

TEST_P(CloseOnScreen, EndsWithinItsBoundWhileAMoveWaitsForAHungWorker) {
    ASSERT_NO_FATAL_FAILURE(HangTheWorker());
    CFenloThread* worker = WorkerThread.load();

    const POINT absolute = CentreOf(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
    const POINT closeButton = CentreOf(Control(IDC_CLOSE));
    std::atomic<std::int64_t> before{0};
    Clock.SetAutoAdvance(true);  // the worker's call never ends on its own: only the join's bound passes
    const bool ended = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(absolute);
            // From here the window thread waits: until Close, its timers no longer move the clock.
            before = Clock.Now();
            PressClose(hand, closeButton);
        },
        [&] { return win32::IsDialogEnded(MainWindow()); });
    ASSERT_TRUE(ended) << "Close waited for the hung call";
    EXPECT_LE(Clock.Now() - before, (kWorkerEndTimeoutMs + 1000) * 1000) << "Close ended within its bound";
    EXPECT_TRUE(controller->Idle(0b1111)) << "the axes were stopped on the way out";
    EXPECT_TRUE(controller->MoveLog().empty()) << "the move asked for before Close went out";
    EXPECT_TRUE(NewMessages().empty()) << "no box holds the end";
    m_presenter.reset();  // its windows go with the program's
    ASSERT_NO_FATAL_FAILURE(FinishClose());
    Clock.SetAutoAdvance(false);
    EXPECT_NE(ReadWorkFile("Velquin.ini").find("FileVersion="), std::string::npos) << "settings written";

    // The call comes back at last: the worker ends on its own, into a link still there.
    controller->SetHung(false);
    EXPECT_EQ(WaitForSingleObject(worker->m_hThread, INFINITE), WAIT_OBJECT_0);
}

// The worker hangs and the clock stands still, so Close's wait for the worker never
// reaches its bound: the settings are on disk and the window has left the screen
// while Close still waits. Time then runs, and the program ends within its bound.
TEST_P(CloseOnScreen, TheWindowGoesWithTheSettingsWrittenBeforeTheWaitForAHungWorker) {
    ASSERT_NO_FATAL_FAILURE(HangTheWorker());
    CFenloThread* worker = WorkerThread.load();
    const POINT closeButton = CentreOf(Control(IDC_CLOSE));
    const unsigned long shown = Shown();
    const std::int64_t before = Clock.Now();
    bool goneWhileWaiting = false;
    bool settingsFirst = false;
    const bool ended = WhileThePersonActs(
        [&](Person& hand) {
            PressClose(hand, closeButton);
            goneWhileWaiting = Eventually("the window to leave the screen", [&] { return hand.Gone(shown); }) &&
                               !win32::IsDialogEnded(MainWindow());
            settingsFirst = std::filesystem::exists(WorkDir() / "Velquin.ini");
            Clock.SetAutoAdvance(true);  // the join's bound passes; the hung call never ends
        },
        [&] { return win32::IsDialogEnded(MainWindow()); });
    ASSERT_TRUE(ended) << "Close waited for the hung call";
    EXPECT_TRUE(goneWhileWaiting) << "the window stayed on screen while Close waited for the worker";
    EXPECT_TRUE(settingsFirst) << "the settings were not on disk when the window went";
    EXPECT_LE(Clock.Now() - before, std::int64_t{kCloseBoundMs} * 1000) << "Close ended within its bound";
    EXPECT_TRUE(controller->Idle(0b1111)) << "the axes were stopped on the way out";
    m_presenter.reset();
    ASSERT_NO_FATAL_FAILURE(FinishClose());
    Clock.SetAutoAdvance(false);
    controller->SetHung(false);
    EXPECT_EQ(WaitForSingleObject(worker->m_hThread, INFINITE), WAIT_OBJECT_0);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, CloseOnScreen, ::testing::Values(CloseBy::CloseButton, CloseBy::AltF4),
                         [](const ::testing::TestParamInfo<CloseBy>& info) {
                             return std::string(info.param == CloseBy::CloseButton ? "CloseButton" : "AltF4");
                         });

// ---- The window thread's own call hangs -------------------------------------------------

// X runs and the worker is idle when the controller hangs (a library call blocks, deaf
// to the abort flag). The person clicks "> Absolute": the window thread's own move
// call hangs in the library. Esc or a click on STOP still reaches the axes while the
// call hangs, and Close or Alt+F4 still ends the program within its bound with the
// settings written.
enum class Act { Esc, StopButton, CloseButton, AltF4 };

class HungOwnCallOnScreen : public StopOnScreenFixture, public ::testing::WithParamInterface<Act> {};

TEST_P(HungOwnCallOnScreen, StopAndCloseStillAct) {
    const Act act = GetParam();
    const bool closes = act == Act::CloseButton || act == Act::AltF4;
    ASSERT_NO_FATAL_FAILURE(ConnectAndShowManualMove());
    CheckAxes(0b0001);
    win32test::TypeText(PageControl(ManualMovePage, kTargetIds[0]), "30");
    ASSERT_TRUE(PumpUntil([&] { return WorkerCaughtUp(); }));
    ASSERT_EQ(controller->Move(0b0001, {90.0, 0, 0, 0}, fenlo::sim::MoveMode::Absolute), 0);
    Clock.AdvanceMillis(500);
    controller->ClearMoveLog();
    controller->SetHung(true);

    const POINT absolute = CentreOf(PageControl(ManualMovePage, IDC_MM_ABSOLUTE));
    std::atomic<std::int64_t> before{0};
    if (closes) Clock.SetAutoAdvance(true);  // the bounds of the end pass; the hung call never ends
    bool stoppedWhileHung = false;
    const bool acted = WhileThePersonActs(
        [&](Person& hand) {
            hand.Click(absolute);
            // From here the window thread waits: until Close, its timers no longer move the clock.
            before = Clock.Now();
            switch (act) {
                case Act::Esc: hand.Key("Escape"); break;
                case Act::StopButton: hand.Click(CentreOf(Control(IDC_STOP))); break;
                case Act::CloseButton: hand.Click(CentreOf(Control(IDC_CLOSE))); break;
                case Act::AltF4: hand.Key("F4", true); break;
            }
            if (closes) return;
            stoppedWhileHung =
                Eventually("the STOP to stop X", [&] { return StopReached(*controller) && controller->Idle(0b0001); });
            controller->SetHung(false);  // the call comes back at last, into storage of its own
        },
        [&] { return !closes || win32::IsDialogEnded(MainWindow()); });
    EXPECT_TRUE(acted);
    if (!closes) {
        EXPECT_TRUE(stoppedWhileHung) << "STOP waited for the window's own hung call";
        AwaitWorker();
        // The move that was inside the library went out when the controller answered
        // again, after the stop: it is stopped at once.
        const std::vector<fenlo::sim::MotionRecord> log = controller->MotionLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().kind, fenlo::sim::MotionKind::Stop) << "the late move was left running";
        EXPECT_TRUE(controller->Idle(0b0001));
        return;
    }
    EXPECT_TRUE(controller->Hung()) << "Close waited for the window's own hung call";
    EXPECT_TRUE(StopReached(*controller)) << "the axes were not stopped on the way out";
    EXPECT_TRUE(controller->Idle(0b0001)) << "X still runs";
    EXPECT_LE(Clock.Now() - before, (kWorkerEndTimeoutMs + 1000) * 1000) << "Close ended within its bound";
    EXPECT_TRUE(NewMessages().empty()) << "no box holds the end";
    m_presenter.reset();
    ASSERT_NO_FATAL_FAILURE(FinishClose());
    EXPECT_NE(ReadWorkFile("Velquin.ini").find("FileVersion="), std::string::npos) << "settings written";
    controller->SetHung(false);  // the left call comes back into storage of its own
    Clock.SetAutoAdvance(false);
}

std::string ActName(const ::testing::TestParamInfo<Act>& info) {
    switch (info.param) {
        case Act::Esc: return "Esc";
        case Act::StopButton: return "StopButton";
        case Act::CloseButton: return "CloseButton";
        case Act::AltF4: return "AltF4";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(ThroughTheDisplay, HungOwnCallOnScreen,
                         ::testing::Values(Act::Esc, Act::StopButton, Act::CloseButton, Act::AltF4), ActName);

}  // namespace
}  // namespace velquin_present
