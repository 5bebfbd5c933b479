// The poll timer with the Manual Move page shown: positions, status, axis-state
// marks, limit bars, encoder markers and switch reports follow the simulated
// controller, and nothing is polled or posted when it should not be.
#include "PollingFixture.h"

#include "velquin/settings/AxisSettings.h"

#include <functional>
#include <string>

namespace worker_test {
namespace {

using fenlo::sim::ControllerConfig;
using fenlo::sim::MoveMode;

using Polling = PollingFixture;

constexpr int kMm = 2;  // 4 decimals
constexpr int kUm = 1;  // 1 decimal
constexpr int kSteps = 0;
constexpr int kDeg = 3;  // 2 decimals

// Matches any part of a logged line, so "?encpos" also finds "?encpos -1", and a negative check
// rules out both forms.
bool Received(fenlo::sim::Controller& c, const std::string& command) {
    for (const std::string& line : c.CommandLog())
        if (line.find(command) != std::string::npos) return true;
    return false;
}

TEST_F(Polling, PositionsFollowTheMovingAxesWithTheirUnitsDecimals) {
    Connect();  // reads the controller's setup: the units are set after it
    AxisSettingsTable[0].Dimension = kMm;
    AxisSettingsTable[1].Dimension = kUm;
    AxisSettingsTable[2].Dimension = kSteps;
    AxisSettingsTable[3].Dimension = kDeg;
    controller->SetPosition(1, 2.5);
    controller->SetPosition(2, 7.25);
    controller->SetPosition(3, -1.126);
    Tick();
    EXPECT_EQ(Text(kPositionIds[0]), "0.0000");
    EXPECT_EQ(Text(kPositionIds[1]), "2.5");
    EXPECT_EQ(Text(kPositionIds[2]), "7");
    EXPECT_EQ(Text(kPositionIds[3]), "-1.13");
    // Rounding belongs to the field alone: it shows -1.13 while the stored position stays -1.126.
    EXPECT_NEAR(ControllerState.Positions[3].load(), -1.126, 1e-9) << "the poll keeps what it read";

    // Axes are chosen by bit mask here, 0x1 for X, whereas SetPosition takes an index, 0 for X.
    ASSERT_EQ(controller->Move(0x1, {10.0, 0.0, 0.0, 0.0}, MoveMode::Absolute), 0);
    double last = 0.0;
    int ticksWhileMoving = 0;
    while (!controller->Idle(0x1)) {
        Tick();
        const double shown = std::stod(Text(kPositionIds[0]));
        // Equal values are allowed, since a tick may show no visible progress.
        EXPECT_GE(shown, last) << "the position moves towards the target";
        // Virtual time may move on between the read and this look.
        EXPECT_LE(ControllerState.Positions[0].load(), controller->Position(0)) << "read during the tick";
        last = shown;
        // Bounds the loop: the 100th tick, after 20 s of virtual time, fails the test instead of
        // letting it hang.
        ASSERT_LT(++ticksWhileMoving, 100) << "the move does not end";
    }
    EXPECT_GT(ticksWhileMoving, 1) << "the field shows the axis between its start and its end";
    // The axis may have stopped after the last read, leaving the field short of the target; one
    // more poll picks up the final position.
    Tick();
    EXPECT_EQ(Text(kPositionIds[0]), "10.0000");
    EXPECT_EQ(Text(kPositionIds[1]), "2.5") << "other axes stay";
}

TEST_F(Polling, AnUnknownUnitCodeDoesNotReachTheDecimalsTable) {
    // 57 lies above and -1 below the codes used in these tests; both must fall back to four
    // decimals.
    AxisSettingsTable[0].Dimension = 57;  // a hand-edited settings file
    AxisSettingsTable[1].Dimension = -1;
    Connect();
    controller->SetPosition(0, 1.5);
    Tick();
    EXPECT_EQ(Text(kPositionIds[0]), "1.5000") << "shown as millimetres";
    EXPECT_EQ(Text(kPositionIds[1]), "0.0000");
}

TEST_F(Polling, FieldsOfAxesTheControllerDoesNotHaveStayEmpty) {
    AxisSettingsTable[1].Dimension = kMm;
    ControllerConfig twoAxes;
    twoAxes.axis_count = 2;
    Connect(twoAxes);
    // Four ticks run each poll phase once, so none of them may write to the fields of Z and A. The
    // "0.0000" in Y shows that positions were polled at all.
    Tick(4);
    EXPECT_EQ(Text(kPositionIds[1]), "0.0000");
    EXPECT_EQ(Text(kPositionIds[2]), "");
    EXPECT_EQ(Text(kPositionIds[3]), "");
}

TEST_F(Polling, StatusMarksAndLimitBarsFollowTheController) {
    Connect();
    struct Step {
        const char* what;
        std::function<void(fenlo::sim::Controller&)> action;
        const char* status;
        int marks[4];
        int bars[4];
    };
    // Waits for all four axes (mask 0xF), moving the clock on by 100 ms at a time because the
    // simulated axes run on virtual time.
    const auto runUntilIdle = [this](fenlo::sim::Controller& c) {
        while (!c.Idle(0xF)) Clock.AdvanceMillis(100);
    };
    // The steps build on each other: each one starts from the state its predecessors left, so Y
    // stays at 310 and Z at 246 once set. Marks: 245 active, 247 controller error, 310 axis
    // reported 0, 246 reported -1, 308 and 269 the two closed-loop states. Bars: 300 no limit, 301
    // the first, 303 both. Reordering or removing a step changes the values expected after it.
    const Step steps[] = {
        {"all axes active", [](auto&) {}, "OK", {245, 245, 245, 245}, {300, 300, 300, 300}},
        {"amplifiers off",
         [](auto& c) { c.SetAmplifiers(false); },
         "ERR 29",
         {247, 247, 247, 247},
         {300, 300, 300, 300}},
        {"amplifiers on", [](auto& c) { c.SetAmplifiers(true); }, "OK", {245, 245, 245, 245}, {300, 300, 300, 300}},
        {"Y off, Z disabled",
         [](auto& c) {
             // SetNumber counts axes from 0, so 1 is Y and 2 is Z.
             c.SetNumber("axis", 1, 0);
             c.SetNumber("axis", 2, -1);
         },
         "OK",
         {245, 310, 246, 245},
         {300, 300, 300, 300}},
        {"A in closed loop",
         [](auto& c) { c.SetNumber("ctr", 3, 2); },
         "OK",
         {245, 310, 246, 308},
         {300, 300, 300, 300}},
        {"A in closed loop, second state",
         [](auto& c) { c.SetNumber("ctr", 3, 1); },
         "OK",
         {245, 310, 246, 269},
         {300, 300, 300, 300}},
        {"X calibrated",
         [&](auto& c) {
             c.Calibrate(0x1);
             runUntilIdle(c);
         },
         "OK",
         {245, 310, 246, 269},
         {301, 300, 300, 300}},
        {"X range measured",
         [&](auto& c) {
             // Adds the second limit to the first one that calibrating set, which takes X's bar
             // from 301 to 303.
             c.RangeMeasure(0x1);
             runUntilIdle(c);
         },
         "OK",
         {245, 310, 246, 269},
         {303, 300, 300, 300}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*controller);
        // Marks and bars change only with the status poll, which mode 1 runs in phase 0; a plain
        // Tick could end before it.
        TickPhase(0);  // the status poll's tick
        EXPECT_EQ(Text(IDC_STATUS), step.status);
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_EQ(Image(kAxisStateIds[axis]), step.marks[axis]) << "axis " << axis;
            EXPECT_EQ(Image(kLimitBarIds[axis]), step.bars[axis]) << "axis " << axis;
        }
    }
}

TEST_F(Polling, OlderFirmwareSkipsTheClosedLoopQueries) {
    // The two versions lie directly on either side of the limit. X gets the same closed-loop value
    // in both, but the older one is not asked for it and keeps the plain active mark 245.
    const struct {
        double firmware;
        bool ctrStatus;
        int axisState;  // X's mark with its closed loop active
    } cases[] = {{1.4591, false, 245}, {1.4592, true, 269}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        ControllerConfig config;
        config.firmware = c.firmware;
        // On the second pass the fixture is already connected, so this swaps in a controller with
        // the other firmware.
        Connect(config);
        controller->SetNumber("ctr", 0, 1);
        TickPhase(0);
        EXPECT_EQ(Received(*controller, "?ctrstatus"), c.ctrStatus);
        EXPECT_FALSE(Received(*controller, "?corrst"));
        EXPECT_EQ(Image(kAxisStateIds[0]), c.axisState);
    }
}

TEST_F(Polling, TheCorrectionFlagShowsInTheLimitBarFromItsFirmware) {
    const struct {
        double firmware;
        int withFlag;  // X's bar: its first limit with the correction flag
    } cases[] = {{1.6, 330}, {1.589, 301}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        ControllerConfig config;
        config.firmware = c.firmware;
        Connect(config);
        controller->Calibrate(0x1);
        while (!controller->Idle(0x1)) Clock.AdvanceMillis(100);
        // Gives X and Y the flag, but only X has been calibrated. With firmware 1.6, X's limit
        // bits are 0x1 | 0x4 = 0x5, image 330, while Y has 0x4 alone, image 300. With 1.589 the
        // flag has no effect and X stays at 301.
        controller->OverrideReply("?corrst", "4 4 0 0");
        TickPhase(0);
        EXPECT_EQ(Image(kLimitBarIds[0]), c.withFlag);
        EXPECT_EQ(Image(kLimitBarIds[1]), 300) << "the flag alone shows nothing";
    }
}

TEST_F(Polling, AShortStatusLimitReplyClearsTheLimitBars) {
    Connect();
    controller->Calibrate(0x1);
    while (!controller->Idle(0x1)) Clock.AdvanceMillis(100);
    TickPhase(0);
    // Without a bar set first, the 300 expected below would prove nothing.
    ASSERT_EQ(Image(kLimitBarIds[0]), 301);
    // One letter short of the full twelve. Read letter by letter, the A and D groups would still
    // set both limits and give 303, so 300 shows that the reply is refused as a whole.
    controller->OverrideReply("?statuslimit", "AAAADDDD---");  // 11 letters
    TickPhase(0);
    EXPECT_EQ(Image(kLimitBarIds[0]), 300);
}

TEST_F(Polling, AnUnchangedStatusIsNotPostedAgain) {
    Connect();
    // Twelve ticks hold three status polls, none of which may post.
    Tick(12);
    EXPECT_TRUE(TakePosted(UM_AXIS_STATE).empty()) << "reported when connecting, unchanged since";

    controller->SetAmplifiers(false);
    Tick(4);
    const std::vector<Posted> posted = TakePosted(UM_AXIS_STATE);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, MainWindow());
    // 0x80 is the error bit and 0x40 the amplifier bit, so the masked value 0x80 means error set
    // and amplifiers off.
    EXPECT_EQ(posted[0].wParam & 0xC0, 0x80u) << "ERR 29, amplifiers off";
}

TEST_F(Polling, ShowingTheManualMovePageAgainForcesAStatusReport) {
    Connect();
    Tick(4);
    // Drops earlier reports, so the one counted below can only come from showing the page again;
    // the controller's state does not change in between.
    TakePosted();
    Main().ShowPage(&ConnectPage);
    Main().ShowPage(&ManualMovePage);
    Tick(4);
    EXPECT_EQ(TakePosted(UM_AXIS_STATE).size(), 1u);
}

TEST_F(Polling, TheEncoderStateIsPostedOnChangeAndOnceASecond) {
    Connect();  // its first poll posted the state
    // 4 ticks are 800 ms. The 5 that follow bring the total to 1800 ms, enough for one repeat but
    // not for two.
    Tick(4);    // within the second: unchanged, not posted
    EXPECT_TRUE(TakePosted(UM_ENCODER_STATE).empty());
    Tick(5);  // past the second: sent again
    EXPECT_EQ(TakePosted(UM_ENCODER_STATE).size(), 1u);
}

TEST_F(Polling, EncoderMarkersFollowReferenceAndErrorReports) {
    EXPECT_FALSE(IsWindowVisible(Control(IDC_ENCODER))) << "before connecting";
    Connect();
    struct Step {
        const char* encpos;
        const char* encerr;
        int markers[4];
    };
    // 305 is a referenced axis and 306 one without reference; with an encoder error they become
    // 333 and 334. In the third step X is referenced and failing (333), and Y is failing only
    // (334). The fourth keeps the third's markers on all axes, since one bad value discards the
    // whole round, even the cleared errors.
    const Step steps[] = {
        {"0 0 0 0", "0 0 0 0", {306, 306, 306, 306}},
        {"1 1 0 0", "0 0 0 0", {305, 305, 306, 306}},
        {"1 0 1 0", "1 1 0 0", {333, 334, 305, 306}},
        {"1 2 1 1", "0 0 0 0", {333, 334, 305, 306}},  // a value other than 0 or 1: skipped
        {"1", "1", {333, 306, 306, 306}},              // one value: the others count as clear
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.encpos) + " / " + step.encerr);
        controller->OverrideReply("?encpos -1", step.encpos);
        controller->OverrideReply("?encerr", step.encerr);
        // One tick is enough in any phase, unlike the status marks, which wait for phase 0.
        Tick();
        EXPECT_TRUE(IsWindowVisible(Control(IDC_ENCODER))) << "encoder axes show the Encoder box";
        for (int axis = 0; axis < 4; ++axis)
            EXPECT_EQ(Image(kEncoderMarkerIds[axis]), step.markers[axis]) << "axis " << axis;
    }
}

TEST_F(Polling, WithoutEncodersTheBoxIsHiddenAndTheWordIsZero) {
    ControllerConfig noEncoder;
    noEncoder.encoder_kind = 0;
    Connect(noEncoder);
    Tick(6);  // past the second since the connection's report: reported again
    EXPECT_FALSE(IsWindowVisible(Control(IDC_ENCODER)));
    const std::vector<Posted> posted = TakePosted(UM_ENCODER_STATE);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 0u);
    // 304 stands for an axis with no bits in the encoder word, as opposed to 306, an encoder that
    // is not yet referenced.
    for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(Image(kEncoderMarkerIds[axis]), 304);
    EXPECT_FALSE(Received(*controller, "?encpos"));
}

TEST_F(Polling, OlderFirmwareReadsOneReferenceStateForAllAxes) {
    ControllerConfig old;
    old.firmware = 1.3259;
    Connect(old);
    Tick();
    EXPECT_FALSE(Received(*controller, "?encpos"));
    for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(Image(kEncoderMarkerIds[axis]), 306);

    // Only X is calibrated, yet all four markers must change to 305.
    controller->Calibrate(0x1);  // the older library reports X's reference for all
    while (!controller->Idle(0x1)) Clock.AdvanceMillis(100);
    Tick();
    for (int axis = 0; axis < 4; ++axis) EXPECT_EQ(Image(kEncoderMarkerIds[axis]), 305);
}

TEST_F(Polling, SwitchReportsGoToTheManualMovePage) {
    Connect();
    ASSERT_EQ(controller->Move(0x2, {0.0, 500.0, 0.0, 0.0}, MoveMode::Absolute), 0);
    while (!controller->Idle(0x2)) Clock.AdvanceMillis(100);
    // Drops what was posted up to the end of the move, so that only reports from the ticks below
    // are counted.
    TakePosted();
    TickPhase(2);
    const std::vector<Posted> posted = TakePosted(UM_SWITCH_STATE);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, ManualMovePage.m_hWnd);
    // The mask keeps one bit per axis in each of the two low bytes. The upper switches are in the
    // second byte, where Y is 0x200.
    EXPECT_EQ(posted[0].wParam & 0x0F0F, controller->Switches());
    EXPECT_TRUE(posted[0].wParam & 0x200) << "Y stands on its upper switch";
}

TEST_F(Polling, NothingIsPolledWhileBusyOrWhileTheWorkerIsNotIdle) {
    Connect();
    Tick();
    // X keeps moving while the poll is held back, so a poll that slipped through would change the
    // field.
    ASSERT_EQ(controller->Move(0x1, {10.0, 0.0, 0.0, 0.0}, MoveMode::Absolute), 0);
    const std::string before = Text(kPositionIds[0]);

    const struct {
        const char* what;
        std::function<void(bool)> hold;  // true: hold the poll back, false: release it
    } holds[] = {
        // Busy and Idle held by hand: the program holds them only within one exchange,
        // where a test cannot stop it.
        {"busy", [](bool on) { ControllerState.Busy = on ? 1 : 0; }},
        {"worker not idle", [this](bool on) { Worker().Idle = on ? 0 : 1; }},
        {"no polling mode",
         [this](bool on) { Main().ShowPage(on ? static_cast<CPage*>(&ConnectPage) : &ManualMovePage); }},
        // Last: connecting again shows the positions at once.
        {"not connected",
         [this](bool on) {
             if (on)
                 DisconnectAndWorkOffline();
             else
                 ConnectOnConnectPage();
             // Selected in both directions, so that the page shown is not what holds the poll
             // back.
             SelectSlot(kManualMoveSlot);
         }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.what);
        hold.hold(true);
        // Cleared only after the hold is in place, because disconnecting or changing the page may
        // itself send commands.
        controller->ClearCommandLog();
        const int phase = ControllerState.PollPhase;
        // Advances the timer directly instead of calling Tick, whose Settle waits for an idle
        // worker and would fail while Idle is held at 0. Four periods would cover each phase.
        for (int i = 0; i < 4; ++i) win32test::Advance(200);
        EXPECT_EQ(Worker().PendingCommands(), 0);
        EXPECT_EQ(ControllerState.PollPhase.load(), phase) << "the phase does not advance either";
        EXPECT_TRUE(controller->CommandLog().empty());
        EXPECT_EQ(Text(kPositionIds[0]), before) << "the display stays frozen";
        // No tick follows the release, so the field still shows the old text when the next hold
        // begins.
        hold.hold(false);
    }
    // With all holds released, a single poll must change the text, which shows that the holds were
    // what froze it.
    Tick();
    EXPECT_NE(Text(kPositionIds[0]), before);
}

TEST_F(Polling, TheJoystickBoxSwitchesTheJoystickAndFollowsIt) {
    Connect();
    ASSERT_TRUE(IsWindowVisible(Control(IDC_JOYSTICK))) << "the Manual Move page shows it";
    // Connecting may leave the box checked; one click then brings it to the unchecked start the
    // test needs.
    if (SendMessage(Control(IDC_JOYSTICK), BM_GETCHECK, 0, 0) == BST_CHECKED) {  // X's joystick mode
        win32test::Click(Control(IDC_JOYSTICK));
        Settle();
    }
    ASSERT_EQ(controller->Joystick()[0], 0);
    EXPECT_EQ(ButtonImage(IDC_JOYSTICK), 229);

    win32test::Click(Control(IDC_JOYSTICK));
    Settle();
    EXPECT_EQ(controller->Joystick()[0], 1);
    EXPECT_EQ(ButtonImage(IDC_JOYSTICK), 230);

    // Changes the controller behind the program's back; the box can learn of it only from the
    // joystick poll in phase 1.
    controller->SetJoystick(false, 0, 0);  // switched off at the controller
    TickPhase(1);
    EXPECT_EQ(SendMessage(Control(IDC_JOYSTICK), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(ButtonImage(IDC_JOYSTICK), 229);

    // Two clicks switch on and off again, starting from the state the poll brought in. Had the
    // program still taken the joystick for on, they would end with it on. The Settle between them
    // lets the first command finish.
    win32test::Click(Control(IDC_JOYSTICK));
    Settle();
    win32test::Click(Control(IDC_JOYSTICK));
    Settle();
    EXPECT_EQ(controller->Joystick()[0], 0);
    EXPECT_EQ(ButtonImage(IDC_JOYSTICK), 229);
}

}  // namespace
}  // namespace worker_test
