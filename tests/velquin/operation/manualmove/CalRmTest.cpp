// CAL and RM on the Manual Move page against the simulated controller on virtual
// time: which sequence steps run for the checked axes, the boxes before and after
// a run, the run speeds and their restoring, the error boxes before a step, STOP
// and unchecking mid-run, the centre move and the result reports of modes 1 and 2.
#include "velquin/support/OperationFixture.h"

#include "velquin/support/CrossThreadWrites.h"

#include "velquin/app/PageObjects.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace operation_test {
namespace {

using Calls = std::vector<std::string>;

// What the page received from the worker's runs (the Cal Learn dialog's later).
std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> g_reports;
// The page's own window procedure, kept while RecordingProc stands in front of it. It is a global
// because a window procedure is a plain function and gets no pointer to the fixture.
WNDPROC g_pageProc = nullptr;

// Notes the two result messages and passes every message on, so the page still reacts as usual.
// The original goes through CallWindowProc because the value from SetWindowLongPtr may be a handle
// and not a callable address.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == UM_CALIBRATE_DONE || msg == UM_RANGE_MEASURE_DONE) g_reports.push_back({msg, {wParam, lParam}});
    return CallWindowProc(g_pageProc, hwnd, msg, wParam, lParam);
}

// Runs CAL and RM on the real worker thread while the test acts as the window thread. Virtual time
// moves only when a test advances it or inside FinishRun, so a test can start a run, look at it or
// stop it halfway, and then let it end.
class CalRmTest : public OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        ConnectAndShowManualMove();
        // The expected calibration position of -50.0 in the mode 1 test depends on X starting
        // here.
        controller->SetPosition(0, 0.0);
        g_reports.clear();
        // Needs the page's window, so it comes after ConnectAndShowManualMove.
        g_pageProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(ManualMovePage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
        // Drops boxes and answers left from connecting, so the tests count only those of their own
        // runs.
        win32test::ResetModals();
    }
    void TearDown() override {
        // Put back before the base class tears down, so the recorder is no longer in the page's
        // message path by then.
        SetWindowLongPtr(ManualMovePage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pageProc));
        OperationFixture::TearDown();
    }

    HWND PageItem(int id) const { return PageControl(ManualMovePage, id); }
    bool Checked(int id) const { return IsDlgButtonChecked(ManualMovePage.m_hWnd, id) == BST_CHECKED; }
    // Both conditions are needed: a command may still wait in the queue while the worker is idle,
    // or be taken from the queue and still be running.
    bool Idle() const {
        CFenloThread* worker = WorkerThread.load();
        return worker->PendingCommands() == 0 && worker->Idle;
    }
    // Lets the worker finish what it was given, its waits passing at once.
    void FinishRun() {
        // Automatic time is switched off again before the assertion, so a run that never ends does
        // not leave the clock running. The Pump delivers the messages posted at the run's end, on
        // which the page puts its boxes back. A failed ASSERT here leaves only this helper, not
        // the calling test.
        Clock.SetAutoAdvance(true);
        const bool idle = win32test::PumpUntil([&] { return Idle(); });
        Clock.SetAutoAdvance(false);
        win32test::Pump();
        ASSERT_TRUE(idle);
    }
    // Starts a calibration of X and Y and waits until X moves.
    void StartLongCalibration() {
        CheckAxes(0b0011);
        ClearSpiedCalls();
        win32test::Click(PageItem(IDC_MM_CAL));
        while (controller->Idle(0b0001)) std::this_thread::yield();  // the worker has started the step
        // X must still be moving after this stretch of virtual time; otherwise the caller's stop
        // would meet a finished step and prove nothing.
        win32test::Advance(500);
        ASSERT_FALSE(controller->Idle(0b0001));
    }
    // The user clicks CAL or RM and the run goes to its end.
    void RunBox(int id) {
        // Questions come up during the click or the run, so a test queues its answers with
        // AnswerMessageBox before calling this.
        win32test::Click(PageItem(id));
        FinishRun();
    }
    // The page is idle again: both boxes unchecked and enabled, not busy.
    void ExpectIdleBoxes() {
        // Looks at both boxes whichever one started the run, so a partner left disabled is noticed
        // too.
        for (int id : {IDC_MM_CAL, IDC_MM_RM}) {
            EXPECT_FALSE(Checked(id)) << id;
            EXPECT_TRUE(IsWindowEnabled(PageItem(id))) << id;
        }
        EXPECT_EQ(ControllerState.Busy, 0);
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : win32test::MessageBoxes()) texts.push_back(box.request.text);
        return texts;
    }
    // One letter per axis in the order X, Y, Z, A: characters 0 to 3 show 'A' for calibrated,
    // characters 4 to 7 'D' for range-measured. "A---D---" means X has both.
    std::string Limits() { return controller->StatusLimitText(); }
};

// checked and the entries of steps are axis masks with bit 0 for X; a step of 0 is empty.
struct StepCase {
    const char* name;
    int box;  // IDC_MM_CAL or IDC_MM_RM
    int checked;
    std::array<int, 4> steps;
    Calls runs;          // CalibrateEx / RMeasureEx calls in order
    Calls boxes;         // message box texts
    std::string limits;  // the status-limit letters 1..8 afterwards
};

class CalRmSteps : public CalRmTest, public ::testing::WithParamInterface<StepCase> {};

// A step runs only if it shares an axis with the checked ones. In CalYOnly, checked is 2 and the
// steps are 1 and 2: 1 & 2 = 0 is skipped, 2 & 2 = 2 gives CalibrateEx(2).
TEST_P(CalRmSteps, TheStepsMeetingTheCheckedAxesRunInOrder) {
    const StepCase& c = GetParam();
    for (int s = 0; s < 4; ++s)
        (c.box == IDC_MM_CAL ? ManualMoveSettings.CalibStep : ManualMoveSettings.RmStep)[s] = c.steps[s];
    CheckAxes(c.checked);
    ClearSpiedCalls();
    RunBox(c.box);

    // Joins both kinds of call, so a CAL that also measured a range, or the reverse, would make
    // the list differ.
    Calls runs = SpiedCalls("CalibrateEx");
    for (const std::string& call : SpiedCalls("RMeasureEx")) runs.push_back(call);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(Limits().substr(0, 8), c.limits);
    ExpectIdleBoxes();
}

// Added to the box only if axes are checked but no step contains them; with nothing checked the
// box has its first sentence alone.
const std::string kCalHint = "\n\nPlease check settings of CAL/RM Sequence below.";
INSTANTIATE_TEST_SUITE_P(
    Table, CalRmSteps,
    ::testing::Values(
        StepCase{"CalXAndYInTwoSteps",
                 IDC_MM_CAL,
                 0b0011,
                 {1, 2, 0, 0},
                 {"CalibrateEx(1)", "CalibrateEx(2)"},
                 {},
                 "AA------"},
        StepCase{"CalYOnly", IDC_MM_CAL, 0b0010, {1, 2, 0, 0}, {"CalibrateEx(2)"}, {}, "-A------"},
        StepCase{"CalBothInOneStep", IDC_MM_CAL, 0b0011, {3, 0, 0, 0}, {"CalibrateEx(3)"}, {}, "AA------"},
        StepCase{"CalXNotInSequence",
                 IDC_MM_CAL,
                 0b0001,
                 {2, 0, 0, 0},
                 {},
                 {"No axis selected for Calibrate." + kCalHint},
                 "--------"},
        StepCase{
            "CalNothingChecked", IDC_MM_CAL, 0b0000, {1, 2, 0, 0}, {}, {"No axis selected for Calibrate."}, "--------"},
        StepCase{"RmXAndY", IDC_MM_RM, 0b0011, {1, 2, 0, 0}, {"RMeasureEx(1)", "RMeasureEx(2)"}, {}, "----DD--"},
        StepCase{"RmXNotInSequence",
                 IDC_MM_RM,
                 0b0001,
                 {2, 0, 0, 0},
                 {},
                 {"No axis selected for Range Measure." + kCalHint},
                 "--------"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The run's end reaches the page as a message: the page puts its boxes back itself,
// on its own thread, after a run that went through and after one that failed.
TEST_F(CalRmTest, TheRunsEndPutsThePageBackOnTheWindowThread) {
    for (const int box : {IDC_MM_CAL, IDC_MM_RM}) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::to_string(box) + (fails ? " failing" : ""));
            // Switched-off amplifiers make the run fail with a box; the next pass switches them on
            // again.
            controller->SetAmplifiers(!fails);
            win32test::ResetModals();
            CheckAxes(0b0001);
            // Has to exist before the run starts, since it watches the check-mark messages the box
            // gets during it.
            const CrossThreadWrites writes(PageItem(box), BM_SETCHECK);
            RunBox(box);
            EXPECT_EQ(BoxTexts().empty(), !fails);
            ExpectIdleBoxes();
            // Without this the next check could pass for nothing: no writes at all would also mean
            // none from another thread.
            EXPECT_GT(writes.Total(), 0);
            EXPECT_EQ(writes.Sent(), 0) << "the page's end ran on the worker";
        }
    }
}

// The calls count axes from 1. The speeds follow the axes in the sequence and not the check marks,
// so Y gets its run speed although only X is checked. After the run, X goes back to the Vel of its
// axis settings, here 12.
TEST_F(CalRmTest, RunSpeedsAreSetForTheStepsAxesAndRestoredAfterwards) {
    ManualMoveSettings.VCal[0] = 5.0;
    ManualMoveSettings.ACal[0] = 0.25;
    AxisSettingsTable[0].Vel = 12.0;
    CheckAxes(0b0001);
    ClearSpiedCalls();
    RunBox(IDC_MM_CAL);
    const Calls velocities = SpiedCalls("SetVelSingleAxis");
    ASSERT_GE(velocities.size(), 3u);
    EXPECT_EQ(velocities[0], "SetVelSingleAxis(1 5)") << "the run speed before the step";
    EXPECT_EQ(velocities[1], "SetVelSingleAxis(2 10)") << "Y is in the sequence too";
    EXPECT_EQ(velocities[2], "SetVelSingleAxis(1 12)") << "the normal speed afterwards";
    EXPECT_EQ(SpiedCalls("SetAccelSingleAxis")[0], "SetAccelSingleAxis(1 0.25)");
}

// Both runs send a rotary axis's run speed per revolution (degrees / 360), as every
// other speed: a range run must not turn 360 times faster than its set speed.
TEST_F(CalRmTest, RunSpeedsOfADegreeAxisArePerRevolutionInBothRuns) {
    ManualMoveSettings.VCal[0] = 18.0;   // below the 20 that is questioned
    AxisSettingsTable[0].Dimension = 3;  // degrees
    AxisSettingsTable[0].Gear = 40.0;    // 18 * 40 / 1 / 360
    AxisSettingsTable[0].Pitch = 1.0;
    // VCal serves both runs, so RM must send the same value as CAL: 18 * 40 / 1 = 720 degrees, /
    // 360 = 2 revolutions.
    for (int box : {IDC_MM_CAL, IDC_MM_RM}) {
        CheckAxes(0b0001);
        ClearSpiedCalls();
        RunBox(box);
        const Calls velocities = SpiedCalls("SetVelSingleAxis");
        ASSERT_FALSE(velocities.empty()) << box;
        EXPECT_EQ(velocities[0], "SetVelSingleAxis(1 2)") << box;
    }
}

TEST_F(CalRmTest, WithoutUseCalVelAccelOrWithExtModeNoSpeedsAreSent) {
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the braced list could not be deduced without it.
    for (auto setUp : {+[] { ManualMoveSettings.UseCalVelAccel = 0; }, +[] { AxisSettingsTable[0].ExtMode = 1; }}) {
        // Both switches go back to normal on each pass, so the second pass tests ExtMode alone and
        // not together with the first pass's setting.
        ManualMoveSettings.UseCalVelAccel = 1;
        AxisSettingsTable[0].ExtMode = 0;
        setUp();
        CheckAxes(0b0001);
        ClearSpiedCalls();
        RunBox(IDC_MM_CAL);
        EXPECT_TRUE(SpiedCalls("SetVelSingleAxis").empty());
        EXPECT_TRUE(SpiedCalls("SetAccelSingleAxis").empty());
    }
    // The second pass leaves the global table at 1.
    AxisSettingsTable[0].ExtMode = 0;
}

// Yes runs all steps, No takes Z and A out of the checked axes and runs the rest, and Cancel runs
// nothing.
struct QuestionCase {
    const char* name;
    int box;
    int answer;
    Calls runs;
};

class ZOrAQuestion : public CalRmTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ZOrAQuestion, NoLeavesZAndAOut) {
    const QuestionCase& c = GetParam();
    // One axis per step, so the answer shows directly in the calls: No turns the checked mask
    // 0b0111 into 0b0011, and step 4 no longer meets it.
    const std::array<int, 4> steps = {1, 2, 4, 0};
    for (int s = 0; s < 4; ++s) {
        ManualMoveSettings.CalibStep[s] = steps[s];
        ManualMoveSettings.RmStep[s] = steps[s];
    }
    CheckAxes(0b0111);
    ClearSpiedCalls();
    win32test::AnswerMessageBox(c.answer);
    RunBox(c.box);
    Calls runs = SpiedCalls(c.box == IDC_MM_CAL ? "CalibrateEx" : "RMeasureEx");
    EXPECT_EQ(runs, c.runs);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts()[0],
              c.box == IDC_MM_CAL ? "Are you sure to Calibrate Z axis?" : "Are you sure to Range Measure Z axis?");
    ExpectIdleBoxes();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZOrAQuestion,
    ::testing::Values(QuestionCase{"CalYes", IDC_MM_CAL, IDYES, {"CalibrateEx(1)", "CalibrateEx(2)", "CalibrateEx(4)"}},
                      QuestionCase{"CalNo", IDC_MM_CAL, IDNO, {"CalibrateEx(1)", "CalibrateEx(2)"}},
                      QuestionCase{"CalCancel", IDC_MM_CAL, IDCANCEL, {}},
                      QuestionCase{"RmYes", IDC_MM_RM, IDYES, {"RMeasureEx(1)", "RMeasureEx(2)", "RMeasureEx(4)"}},
                      QuestionCase{"RmNo", IDC_MM_RM, IDNO, {"RMeasureEx(1)", "RMeasureEx(2)"}}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST_F(CalRmTest, AVelocityAbove20IsQuestionedAndYesLowersIt) {
    CheckAxes(0b0001);
    ManualMoveSettings.VCal[0] = 20.0;
    RunBox(IDC_MM_CAL);
    EXPECT_TRUE(BoxTexts().empty()) << "20.0 itself passes";

    win32test::ResetModals();
    // Y is not checked, yet its speed is questioned: the check covers the axes of the controller
    // and not only those about to run.
    ManualMoveSettings.VCal[1] = 20.5;
    win32test::AnswerMessageBox(IDYES);
    RunBox(IDC_MM_CAL);
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].request.caption, "Warning: CAL / RM Velocity");
    EXPECT_NE(BoxTexts()[0].find(" Y: 20.5 mm/s\n"), std::string::npos) << BoxTexts()[0];
    // Yes changes the setting itself, not just the speed of this run.
    EXPECT_EQ(ManualMoveSettings.VCal[1], 20.0);

    win32test::ResetModals();
    ManualMoveSettings.VCal[1] = 30.0;
    ClearSpiedCalls();
    win32test::AnswerMessageBox(IDCANCEL);
    RunBox(IDC_MM_CAL);
    EXPECT_TRUE(SpiedCalls("CalibrateEx").empty()) << "Cancel runs nothing";
    // Cancel leaves the setting as it was, where Yes would have lowered it to 20.
    EXPECT_EQ(ManualMoveSettings.VCal[1], 30.0);
    ExpectIdleBoxes();
}

// The state of the controller before the first step and the box expected from it. With a null text
// the caption is not looked at, and both steps must run.
struct ErrorCase {
    const char* name;
    std::optional<int> forcedError;  // what GetError answers; nullopt: the controller's own
    bool amplifiersOff;
    bool stopInput;
    double firmware;
    const char* text;  // nullptr: no box, the run goes on
    const char* caption;
};

class ErrorBeforeStep : public CalRmTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorBeforeStep, EndsTheRunWithItsBox) {
    const ErrorCase& c = GetParam();
    // The firmware is part of the connection, so each case connects anew and selects the page
    // again. The amplifiers and the stop input are set after that, on the controller the run will
    // use.
    ReconnectTo(OfModel("FENLO-PCIE", c.firmware));
    SelectSlot(kManualMoveSlot);
    if (c.amplifiersOff) controller->SetAmplifiers(false);
    if (c.stopInput) controller->SetStopInput(true);
    ForceGetError(c.forcedError);
    CheckAxes(0b0011);
    ClearSpiedCalls();
    RunBox(IDC_MM_CAL);
    // Taken back before the checks, because a failing ASSERT would leave the test with the forced
    // answer still in place.
    ForceGetError(std::nullopt);
    if (!c.text) {
        EXPECT_TRUE(win32test::MessageBoxes().empty());
        EXPECT_EQ(SpiedCalls("CalibrateEx"), (Calls{"CalibrateEx(1)", "CalibrateEx(2)"}));
    } else {
        ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
        const win32::MessageBoxRequest box = win32test::MessageBoxes()[0].request;
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.caption);
        // The type also carries the buttons, so only its icon bits are compared.
        EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(box.owner, MainWindow());
        EXPECT_TRUE(SpiedCalls("CalibrateEx").empty()) << "no step after the box";
    }
    ExpectIdleBoxes();
}

// OldFirmwareAmplifiers forces error 0 and still expects a box, so there the amplifier state
// itself must end the run, with its own text. Code 4 stands for codes without a text of their own,
// and code 2 does not hold the run up.
INSTANTIATE_TEST_SUITE_P(Table, ErrorBeforeStep,
                         ::testing::Values(ErrorCase{"AmplifiersOff", std::nullopt, true, false, 1.6,
                                                     "Amplifiers off. No move possible!", "Error 29"},
                                           ErrorCase{"StopInput", std::nullopt, false, true, 1.6,
                                                     "Stop signal active. No move possible!", "Error 27"},
                                           ErrorCase{"OldFirmwareAmplifiers", 0, true, false, 1.5,
                                                     "Amplifiers are turned off. No move possible!", "Error"},
                                           ErrorCase{"NoReply", -1, false, false, 1.6, "No reply from controller!",
                                                     "Communication Error"},
                                           ErrorCase{"OtherCode", 4, false, false, 1.6, "An error occured!", "Error"},
                                           ErrorCase{"ErrorTwoIgnored", 2, false, false, 1.6, nullptr, nullptr}),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(CalRmTest, StopDuringARunStopsTheAxesAtOnceAndSkipsTheRest) {
    StartLongCalibration();
    ASSERT_TRUE(win32test::PressHotKey(VK_ESCAPE));
    // Checked before FinishRun: the clock has not moved since the key, so X cannot have simply
    // reached its end.
    EXPECT_TRUE(controller->Idle(0b1111)) << "STOP stops the axes within the one message";
    FinishRun();
    EXPECT_EQ(SpiedCalls("CalibrateEx"), Calls{"CalibrateEx(1)"}) << "Y's step is skipped";
    // A calibration cut short does not count: X has no 'A', nor has Y, whose step never ran.
    EXPECT_EQ(Limits().substr(0, 2), "--");
    ExpectIdleBoxes();
}

TEST_F(CalRmTest, UncheckingCalDuringARunStopsIt) {
    StartLongCalibration();
    // CAL is still checked during its run, so a second click unchecks it, and that is the stop.
    win32test::Click(PageItem(IDC_MM_CAL));
    EXPECT_TRUE(controller->Idle(0b1111));
    FinishRun();
    EXPECT_EQ(SpiedCalls("CalibrateEx"), Calls{"CalibrateEx(1)"});
    // The axis's own velocity, as the connection read it from the controller (20),
    // not the run's (10).
    EXPECT_EQ(SpiedCalls("SetVelSingleAxis").back(), "SetVelSingleAxis(4 20)") << "normal speeds restored";
    ExpectIdleBoxes();
}

TEST_F(CalRmTest, TheCentreMoveGoesOnlyForAxesCalibratedAndRangeMeasured) {
    ManualMoveSettings.CalibStep[0] = 1;
    ManualMoveSettings.RmStep[0] = 1;
    CheckAxes(0b0001);
    RunBox(IDC_MM_CAL);
    RunBox(IDC_MM_RM);
    // The ground for the centre move below: X has both letters, Y neither. Y is then checked as
    // well, so its missing "!moc y" comes from the status and not from the check mark.
    ASSERT_EQ(Limits().substr(0, 8), "A---D---");
    CheckAxes(0b0011);
    // Only lines sent from here on belong to the centre move.
    controller->ClearCommandLog();
    win32test::Click(PageItem(IDC_MM_CENTER));
    FinishRun();
    std::vector<std::string> moves;
    for (const std::string& line : controller->CommandLog())
        if (line.starts_with("!moc")) moves.push_back(line);
    EXPECT_EQ(moves, std::vector<std::string>{"!moc x"});
}

// The runs posted as the Cal Learn dialog posts them, Busy set first; the dialog's own
// path is in CalLearnTest. Here: what the worker reports to the page.
TEST_F(CalRmTest, ModesOneAndTwoReportTheirResults) {
    CFenloThread* worker = WorkerThread.load();
    // Posting straight to the worker goes past the page, so the test sets Busy itself; the end of
    // the run must clear it, as ExpectIdleBoxes checks last.
    ControllerState.Busy = 1;
    worker->PostCommand(TM_CALIBRATE, 0b0001, 1);
    FinishRun();
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].first, UM_CALIBRATE_DONE);
    // A WPARAM of 0 means success, and a failed read reports -1. The position does not travel in
    // the message; the worker leaves it in the page's m_CalPos.
    EXPECT_EQ(g_reports[0].second.first, 0u);
    EXPECT_DOUBLE_EQ(ManualMovePage.m_CalPos[0].load(), -50.0) << "the stage started in the middle";

    g_reports.clear();
    controller->SetPosition(0, 20.0);
    ControllerState.Busy = 1;
    // Mode 2 also sends "!callrn" and carries the learnt position in the LPARAM, while mode 1 only
    // calibrates and reads.
    worker->PostCommand(TM_CALIBRATE, 0b0001, 2);
    FinishRun();
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].second, (std::pair<WPARAM, LPARAM>{0, 250})) << "the learnt position";
    const auto log = controller->CommandLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "!callrn x"), log.end());

    g_reports.clear();
    ControllerState.Busy = 1;
    worker->PostCommand(TM_RANGE_MEASURE, 0b0001, 1);
    FinishRun();
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].first, UM_RANGE_MEASURE_DONE);
    // Like the calibration position, the range arrives through a member of the page, not in the
    // message.
    EXPECT_DOUBLE_EQ(ManualMovePage.m_RangeValue.load(), 100.0);
    ExpectIdleBoxes();
}

TEST_F(CalRmTest, AFailedCalPosReadReportsAnErrorAndKeepsTheOldPosition) {
    // A value the run could not produce itself, since a good read here gives -50.0; finding 7.0
    // afterwards shows that nothing was written.
    ManualMovePage.m_CalPos[0] = 7.0;
    // An hour of virtual time, so the read gives up first; FinishRun lets the wait pass at once.
    controller->DelayReply("?calpos x", 3600 * 1000);  // far later than the read waits
    ControllerState.Busy = 1;
    WorkerThread.load()->PostCommand(TM_CALIBRATE, 0b0001, 1);
    FinishRun();
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].second, (std::pair<WPARAM, LPARAM>{static_cast<WPARAM>(-1), 0}))
        << ::testing::PrintToString(controller->CommandLog());
    EXPECT_DOUBLE_EQ(ManualMovePage.m_CalPos[0].load(), 7.0);
}

}  // namespace
}  // namespace operation_test
