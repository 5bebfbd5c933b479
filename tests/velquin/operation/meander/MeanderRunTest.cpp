// The meander run as the user starts it from the Meander page, read back from the
// simulated controller's move log.

#include "MeanderFixture.h"

#include <functional>

#include "velquin/resources/MainDialogIds.h"
#include "win32/MessageBox.h"
#include "win32/UserInput.h"

namespace meander_test {
namespace {

using MoveList = std::vector<std::string>;

struct PatternCase {
    const char* name;
    std::function<void(MeanderSettingsRecord&)> set;
    MoveList moves;
};

// Cases print by name.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class MeanderPattern : public MeanderFixture, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(MeanderPattern, MovesThroughTheGrid) {
    GetParam().set(MeanderSettings);
    Run();
    EXPECT_EQ(Moves(), GetParam().moves);
}

const MoveList kStandard = {"R X1", "R X1", "R Y2", "R X-1", "R X-1"};

INSTANTIATE_TEST_SUITE_P(
    Meander, MeanderPattern,
    ::testing::Values(PatternCase{"Standard", [](MeanderSettingsRecord&) {}, kStandard},
                      PatternCase{"Unidirectional",
                                  [](MeanderSettingsRecord& s) { s.Unidir = 1; },
                                  {"A X1 Y0", "A X2 Y0", "A X-0.5 Y2", "R X0.5", "A X1 Y2", "A X2 Y2"}},
                      // Y runs along the lines (CountY moves of LenY), X steps between them.
                      PatternCase{"SwapXY",
                                  [](MeanderSettingsRecord& s) { s.SwapXY = 1; },
                                  {"R Y2", "R X1", "R Y-2", "R X1", "R Y2"}},
                      PatternCase{"MCommand",
                                  [](MeanderSettingsRecord& s) { s.MCmd = 1; },
                                  {"R X1 Y0 Z0 A0", "R X1 Y0 Z0 A0", "R Y2", "R X-1 Y0 Z0 A0", "R X-1 Y0 Z0 A0"}},
                      // Without "Return to start position": one pass and one Z step.
                      PatternCase{"LayersWithoutReturn", [](MeanderSettingsRecord& s) { s.CountZ = 2; },
                                  [] {
                                      MoveList m = kStandard;
                                      m.push_back("R Z0.5");
                                      return m;
                                  }()},
                      // With it: two layers, back to the start after each pass, and Z back at the end.
                      PatternCase{"LayersWithReturn",
                                  [](MeanderSettingsRecord& s) {
                                      s.CountZ = 2;
                                      s.MoveBackToStartPos = 1;
                                  },
                                  [] {
                                      MoveList m = kStandard;
                                      m.insert(m.end(), {"A X0 Y0", "R Z0.5"});
                                      m.insert(m.end(), kStandard.begin(), kStandard.end());
                                      m.insert(m.end(), {"A X0 Y0", "R Z0.5", "A Z0"});
                                      return m;
                                  }()},
                      PatternCase{"ReturnWithoutLayers", [](MeanderSettingsRecord& s) { s.MoveBackToStartPos = 1; },
                                  [] {
                                      MoveList m = kStandard;
                                      m.push_back("A X0 Y0");
                                      return m;
                                  }()},
                      PatternCase{"NoLinesNoMoves", [](MeanderSettingsRecord& s) { s.CountY = -1; }, {}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST_F(MeanderFixture, AnEndlessLoopRunsUntilStop) {
    MeanderSettings.EndlessLoop = 1;
    Start();
    ASSERT_TRUE(win32test::PumpUntil([&] { return controller->MoveLog().size() >= 15; }));
    win32test::Click(Control(IDC_STOP));
    WaitForEnd();
    const MoveList moves = Moves();
    // Whole passes of five moves and the return, repeated.
    ASSERT_GE(moves.size(), 15u);
    for (std::size_t i = 0; i + 1 < moves.size() && i < 12; ++i)
        EXPECT_EQ(moves[i], i % 6 == 5 ? "A X0 Y0" : kStandard[i % 6]) << i;
    EXPECT_TRUE(MeanderSettings.MoveBackToStartPos) << "Endless Loop implies Return to start";
}

TEST_F(MeanderFixture, StepModeMovesOnlyOnTheStepButton) {
    MeanderSettings.WaitForKey = 1;
    Start();
    ASSERT_TRUE(::IsWindowEnabled(Box(IDC_ME_STEP)));
    win32test::Advance(100);
    win32test::Pump();
    EXPECT_TRUE(Moves().empty());
    for (std::size_t n = 1; n <= 2; ++n) {
        win32test::Click(Box(IDC_ME_STEP));
        ASSERT_TRUE(win32test::PumpUntil([&] { return controller->MoveLog().size() == n; }));
    }
    win32test::Click(Box(IDC_ME_CANCEL));
    WaitForEnd();
    EXPECT_EQ(Moves(), (MoveList{"R X1", "R X1"}));
    EXPECT_FALSE(::IsWindowEnabled(Box(IDC_ME_STEP)));
    EXPECT_FALSE(::IsWindowEnabled(Box(IDC_ME_HALT)));
}

TEST_F(MeanderFixture, HaltHoldsTheRunAtItsNextStep) {
    MeanderSettings.WaitForKey = 1;
    SelectSlot(kMeanderSlot);
    controller->ClearMoveLog();
    // Halt is down when the run reaches its first step.
    ::SendMessage(Box(IDC_ME_HALT), BM_SETCHECK, BST_CHECKED, 0);
    win32test::Click(Box(IDC_ME_START));
    win32test::Click(Box(IDC_ME_STEP));
    win32test::Advance(100);
    win32test::Pump();
    EXPECT_TRUE(Moves().empty()) << "held, even with a step requested";
    win32test::Click(Box(IDC_ME_HALT));
    ASSERT_TRUE(win32test::PumpUntil([&] { return controller->MoveLog().size() == 1; }));
    win32test::Click(Box(IDC_ME_CANCEL));
    WaitForEnd();
    EXPECT_EQ(Moves(), (MoveList{"R X1"}));
}

TEST_F(MeanderFixture, HidingThePageCancelsTheRun) {
    MeanderSettings.WaitForKey = 1;
    Start();
    SelectSlot(kManualMoveSlot);
    WaitForEnd();
    EXPECT_TRUE(Moves().empty());
    EXPECT_FALSE(Checked(IDC_ME_CANCEL));
}

TEST_F(MeanderFixture, CancelEndsAPause) {
    Clock.SetAutoAdvance(false);
    MeanderSettings.Pause = 1000;  // seconds
    Start();
    ASSERT_TRUE(AdvanceUntil([&] { return controller->MoveLog().size() == 1 && controller->Idle(0xf); }));
    const std::int64_t cancelled = Clock.Now();
    win32test::Click(Box(IDC_ME_CANCEL));
    WaitForEnd();
    EXPECT_EQ(Moves().size(), 1u);
    EXPECT_LT(Clock.Now() - cancelled, 1'000'000) << "the pause ended with the run";
}

struct InputCase {
    const char* name;
    int optionInput;
    int ioInPol;
    int edge;
    // The input's level over time, from the run's start (ms): high, then low, ...
    std::function<void(fenlo::sim::Controller&, std::int64_t start)> levels;
    bool moves;            // the run makes its one move
    std::int64_t from_ms;  // not before this time
};

// Cases print by name.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class MeanderInput : public MeanderFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(MeanderInput, WaitsForTheInput) {
    const InputCase& c = GetParam();
    Clock.SetAutoAdvance(false);  // the input's levels are timed
    MeanderSettings.CountX = 1;
    MeanderSettings.CountY = 0;
    MeanderSettings.AttachIO = 1;
    MeanderSettings.EnaJoy = 1;
    MeanderSettings.OptionInput = c.optionInput;
    MeanderSettings.HdiKey = 1;
    MeanderSettings.AuxIoIn = 1;
    MeanderSettings.IoInPol = c.ioInPol;
    MeanderSettings.Edge = c.edge;
    const std::int64_t start = Clock.Now();
    c.levels(*controller, start);
    Start();
    // No time passes before the run asks for the input (or moves or ends without asking).
    CFenloThread* worker = WorkerThread.load();
    ASSERT_TRUE(win32test::PumpUntil([&] {
        const auto log = controller->CommandLog();
        return (!log.empty() && (log.back().starts_with("key") || log.back().starts_with("adigin"))) ||
               !controller->MoveLog().empty() || (worker->Idle && !Checked(IDC_ME_START));
    }));
    if (c.moves) {
        ASSERT_TRUE(AdvanceUntil([&] { return !controller->MoveLog().empty(); }));
        EXPECT_GE(controller->MoveLog()[0].time_us - start, c.from_ms * 1000);
        ASSERT_TRUE(
            AdvanceUntil([&] { return worker->PendingCommands() == 0 && worker->Idle && !Checked(IDC_ME_START); }));
        EXPECT_EQ(Moves(), (MoveList{"R X1"}));
    } else {
        ASSERT_TRUE(AdvanceUntil([&] { return Clock.Now() - start > 500'000; }));
        win32test::Click(Box(IDC_ME_CANCEL));
        WaitForEnd();
        EXPECT_TRUE(Moves().empty());
    }
}

constexpr std::int64_t kMs = 1000;

INSTANTIATE_TEST_SUITE_P(
    Meander, MeanderInput,
    ::testing::Values(
        InputCase{"HdiKeyLevel", 2, 1, 0, [](auto& c, auto t) { c.SetKey(1, true, t); }, true, 0},
        InputCase{"HdiKeyHeldIsNoEdge", 2, 1, 1, [](auto& c, auto t) { c.SetKey(1, true, t); }, false, 0},
        InputCase{"HdiKeyPressedLater", 2, 1, 1, [](auto& c, auto t) { c.SetKey(1, true, t + 300 * kMs); }, true, 300},
        InputCase{"AuxActiveHigh", 3, 1, 0, [](auto& c, auto t) { c.SetAuxInput(1, true, t + 200 * kMs); }, true, 200},
        InputCase{"AuxActiveLowWaitsWhileHigh", 3, 0, 0, [](auto& c, auto t) { c.SetAuxInput(1, true, t); }, false, 0},
        InputCase{"AuxActiveLowEdge", 3, 0, 1, [](auto& c, auto t) { c.SetAuxInput(1, true, t, t + 100 * kMs); }, true,
                  100}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(MeanderFixture, AnUnexpectedInputReplyEndsTheRun) {
    MeanderSettings.AttachIO = 1;
    MeanderSettings.OptionInput = 3;
    MeanderSettings.AuxIoIn = 2;
    controller->OverrideReply("adigin 3", "E");
    Run();
    EXPECT_TRUE(Moves().empty());
    EXPECT_FALSE(Checked(IDC_ME_START));
}

TEST_F(MeanderFixture, HdiKeyModeWithoutTheJoystickIsAConfigError) {
    MeanderSettings.AttachIO = 1;
    MeanderSettings.OptionInput = 2;
    MeanderSettings.EnaJoy = 0;
    win32test::AnswerMessageBox(IDOK);
    Run();
    EXPECT_TRUE(Moves().empty());
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Joystick Enabled option must be set when using the Meander HDI Key mode!");
    EXPECT_EQ(boxes[0].request.caption, "Meander Config Error");
}

TEST_F(MeanderFixture, TheTriggerOutputPulsesAfterEachMove) {
    MeanderSettings.AttachIO = 1;
    MeanderSettings.OptionOutput = 1;
    Run();
    EXPECT_EQ(Moves(), kStandard);
    EXPECT_EQ(controller->TriggerLog().size(), 5u);
    const auto log = controller->CommandLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "!trigm 102"), log.end());
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(MeanderFixture, AMissingTriggerFunctionIsOnlyAWarning) {
    MeanderSettings.AttachIO = 1;
    MeanderSettings.OptionOutput = 1;
    controller->OverrideReply("?configtrigger", "0");
    win32test::AnswerMessageBox(IDOK);
    Run();
    EXPECT_EQ(Moves(), kStandard);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Warning: Fenlo Trigger function not enabled!");
    EXPECT_EQ(boxes[0].request.caption, "Meander Warning");
}

TEST_F(MeanderFixture, TheJoystickIsLeftAsTheRunWants) {
    MeanderSettings.EnaJoy = 1;
    controller->SetJoystick(false, 0, 0);
    Run();
    EXPECT_EQ(controller->Joystick()[0], 1) << "switched on for the run and left on";

    MeanderSettings.EnaJoy = 0;
    controller->SetJoystick(true, 3, 4);
    Run();
    const auto joystick = controller->Joystick();
    EXPECT_EQ(joystick[0], 1) << "off during the run, on again after it";
    EXPECT_EQ(joystick[2], 3);
    EXPECT_EQ(joystick[3], 4);
}

TEST_F(MeanderFixture, TheStartIsReadInMotorPositionsAndTheEncoderModeRestored) {
    MeanderSettings.Unidir = 1;
    controller->SetEncoderOffset(0, 0.25);
    controller->Ask("!encpos 1 0 1 0");
    Run();
    EXPECT_EQ(Moves()[0], "A X1 Y0") << "from the motor position 0, not the encoder's 0.25";
    EXPECT_EQ(controller->Ask("?encpos -1"), "1 0 1 0");
    const auto log = controller->CommandLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "!encpos 0"), log.end());
}

TEST_F(MeanderFixture, AFailedStartPositionStillRestoresTheEncoderMode) {
    controller->Ask("!encpos 1 1 0 0");
    operation_test::FailGetPos(1);
    Run();
    operation_test::FailGetPos(std::nullopt);
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(controller->Ask("?encpos -1"), "1 1 0 0") << "not left on motor positions";
}

TEST_F(MeanderFixture, ABadEncoderFlagEndsTheRunBeforeAnyMove) {
    controller->OverrideReply("?encpos -1", "0 2");
    Run();
    EXPECT_TRUE(Moves().empty());
    const auto log = controller->CommandLog();
    EXPECT_EQ(std::find(log.begin(), log.end(), "!encpos 0"), log.end());
}

}  // namespace
}  // namespace meander_test

namespace meander_test {
namespace {

// A move the controller refuses ends the run there: nothing further is moved, no
// trigger fires for the place never reached, and the box names the line.
// Esc while the worker waits in a line's move: the axes stop within the one window
// message (the clock stands still, so nothing else could end the move), the run ends
// there without another move, and the cut move is no failure to report.
TEST_F(MeanderFixture, EscDuringALineMoveStopsAtOnceAndNothingMovesAfterIt) {
    Clock.SetAutoAdvance(false);
    MeanderSettings.LenX = 50;
    Start();
    while (controller->Idle(0b0001)) win32test::Pump();  // the first line's move is under way
    ASSERT_TRUE(win32::ReportHotKey(VK_ESCAPE, 0));
    win32test::Pump();
    EXPECT_TRUE(controller->Idle(0b1111));
    Clock.SetAutoAdvance(true);
    WaitForEnd();
    EXPECT_EQ(Moves(), (MoveList{"R X50"}));
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

// The unidirectional mode's move from Position B has no step gate before it: a STOP
// during the pause after the approach must still keep it from going out.
TEST_F(MeanderFixture, StopDuringTheApproachPauseKeepsTheMoveFromPositionBBack) {
    MeanderSettings.Unidir = 1;
    MeanderSettings.Pause = 5;
    // Time moves only in small steps here: the run's pause must not pass at once.
    Clock.SetAutoAdvance(false);
    Start();
    while (!(controller->MoveLog().size() == 3 && controller->Idle(0b0011))) win32test::Advance(10);
    ASSERT_EQ(controller->MoveLog().size(), 3u) << "still in the pause";
    ASSERT_TRUE(win32::ReportHotKey(VK_ESCAPE, 0));
    win32test::Pump();  // STOP is handled before time may jump
    Clock.SetAutoAdvance(true);
    WaitForEnd();
    EXPECT_EQ(Moves(), (MoveList{"A X1 Y0", "A X2 Y0", "A X-0.5 Y2"}));
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

// The one box of a run that ended at a failure: where, and the controller's reason.
void ExpectFailureBox(const std::string& place, const std::string& reason) {
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, place + ": the move failed.\n\n" + reason +
                                         "\n\nThe run stopped there; nothing was triggered at that place.");
    EXPECT_EQ(boxes[0].request.caption, "Meander Error");
}

TEST_F(MeanderFixture, ARunEndsAtItsFirstFailedMoveAndNamesTheLine) {
    MeanderSettings.AttachIO = 1;
    MeanderSettings.OptionOutput = 1;
    controller->RefuseMove(2, 27);  // the third move: the step onto line 2
    win32test::AnswerMessageBox(IDOK);
    Run();
    EXPECT_EQ(Moves(), (MoveList{"R X1", "R X1"}));
    EXPECT_EQ(controller->TriggerLog().size(), 2u) << "no trigger after the failed move";
    EXPECT_TRUE(controller->Idle(0b1111));
    ExpectFailureBox("Line 2", "Stop signal active. No move possible!");
}

// Short moves go the distance set for their line: one beyond what the controller
// takes ends the run before any of them, as a failed move does.
TEST_F(MeanderFixture, ARefusedLineDistanceEndsTheRunBeforeItsMoves) {
    MeanderSettings.MCmd = 1;
    MeanderSettings.AttachIO = 1;
    MeanderSettings.OptionOutput = 1;
    MeanderSettings.LenX = 2e9;
    win32test::AnswerMessageBox(IDOK);
    Run();
    EXPECT_EQ(Moves(), MoveList{});
    EXPECT_TRUE(controller->TriggerLog().empty());
    EXPECT_TRUE(controller->Idle(0b1111));
    ExpectFailureBox("Line 1", "An error occured!");
}

}  // namespace
}  // namespace meander_test
