// Axes move in time on the process clock; runs end at the switches; STOP and
// the abort flag end a blocking call from another thread.

#include <thread>

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

class Motion : public ConnectedController {
protected:
    double PosX() {
        double x = 0;
        lib.GetPos(handle, &x, nullptr, nullptr, nullptr);
        return x;
    }
    std::string Status() {
        char text[32] = "";
        lib.GetStatus(handle, text, 31);
        return text;
    }
    std::string Limits() {
        char text[19] = "";
        lib.GetStatusLimit(handle, text, sizeof text);
        return text;
    }
};

// Defaults: 20 rev/s × 1 mm pitch = 20 mm/s, 0.1 m/s² = 100 mm/s²; the stage
// starts in the middle of its 100 mm at position 0.
TEST_F(Motion, AMoveTakesTimeAndEndsAtItsTarget) {
    ASSERT_EQ(0, lib.MoveEx(handle, 10, 0, 0, 0, 0, 0, 4));
    EXPECT_EQ(0.0, PosX());
    EXPECT_EQ("Busy", Status());
    clock.AdvanceMillis(200);  // end of the acceleration: 2 mm
    EXPECT_NEAR(2.0, PosX(), 1e-6);
    clock.AdvanceMillis(500);  // 0.7 s of 0.7 s
    EXPECT_NEAR(10.0, PosX(), 1e-6);
    EXPECT_EQ("OK", Status());
}

TEST_F(Motion, AWaitingMoveReturnsWhenTheMoveHasEnded) {
    clock.SetAutoAdvance(true);
    const std::int64_t start = clock.Now();
    ASSERT_EQ(0, lib.MoveRelSingleAxis(handle, 2, -5, 1));
    EXPECT_EQ(450'000, clock.Now() - start);  // 0.2 s + 0.05 s + 0.2 s
    double y = 0;
    lib.GetPos(handle, nullptr, &y, nullptr, nullptr);
    EXPECT_NEAR(-5.0, y, 1e-6);
}

TEST_F(Motion, StopAxesFromAnotherThreadEndsABlockingCalibration) {
    int result = -1;
    std::thread worker([&] { result = lib.CalibrateEx(handle, 1); });
    while (controller->Idle(1)) std::this_thread::yield();
    clock.AdvanceMillis(1000);
    EXPECT_EQ(0, lib.StopAxes(handle));
    worker.join();
    EXPECT_EQ(0, result);
    EXPECT_NEAR(-18.0, PosX(), 1e-6);  // 1 s toward the switch, not reached
    EXPECT_EQ('-', Limits()[0]);
}

// The flag stays up until a call returns: a run that starts under it gives up
// before it moves anything, and the call after that one runs as asked.
TEST_F(Motion, TheAbortFlagEndsARunThatStartsAfterIt) {
    ASSERT_EQ(0, lib.SetAbortFlag(handle));
    EXPECT_EQ(4009, lib.CalibrateEx(handle, 1));
    EXPECT_TRUE(controller->MotionLog().empty());
    clock.SetAutoAdvance(true);
    EXPECT_EQ(0, lib.RMeasureEx(handle, 1));
    EXPECT_FALSE(controller->MotionLog().empty());
}

// A wait for a reply is not a motion's start: the flag ends it only when raised
// while it waits, and a reply asked for after a stop comes.
TEST_F(Motion, AFlagRaisedBeforeAWaitDoesNotEndIt) {
    ASSERT_EQ(0, lib.SetAbortFlag(handle));
    clock.SetAutoAdvance(true);
    char reply[32] = "";
    EXPECT_EQ(0, lib.SendString(handle, "!callrn x\r", reply, 31, 1, 40000));
    EXPECT_NE('\0', reply[0]) << "the Cal Learn run answers at its end";
}

TEST_F(Motion, AnyCallThatReturnsTakesTheAbortFlagDown) {
    ASSERT_EQ(0, lib.SetAbortFlag(handle));
    EXPECT_EQ('-', Limits()[0]);
    clock.SetAutoAdvance(true);
    EXPECT_EQ(0, lib.CalibrateEx(handle, 1));
}

TEST_F(Motion, CalibrationAndRangeMeasurementFindTheSwitches) {
    clock.SetAutoAdvance(true);
    ASSERT_EQ(0, lib.CalibrateEx(handle, 1));
    EXPECT_EQ(0.0, PosX());
    EXPECT_EQ("-50.0", Query("?calpos x\r"));
    int switches = 0;
    lib.GetSwitches(handle, &switches);
    EXPECT_EQ(0x1, switches);
    ASSERT_EQ(0, lib.RMeasureEx(handle, 1));
    EXPECT_EQ("0.0 100.0", Query("?lim x\r"));
    lib.GetSwitches(handle, &switches);
    EXPECT_EQ(0x100, switches);
    EXPECT_EQ("A---D---U---", Limits());
    // The centring move goes to the middle of the range.
    ASSERT_EQ(0, Send("!moc x\r"));
    clock.AdvanceMillis(5000);
    EXPECT_NEAR(50.0, PosX(), 1e-6);
}

TEST_F(Motion, AmplifiersOffAndStopInputRefuseMoves) {
    struct Case {
        void (*fault)(fenlo::sim::Controller&);
        int code;
        const char* status;
    };
    const Case cases[] = {
        {[](fenlo::sim::Controller& c) { c.SetAmplifiers(false); }, 29, "ERR 29"},
        {[](fenlo::sim::Controller& c) { c.SetStopInput(true); }, 27, "ERR 27"},
    };
    for (const Case& c : cases) {
        controller->Restart();
        c.fault(*controller);
        EXPECT_EQ(c.code, lib.MoveEx(handle, 1, 0, 0, 0, 1, 0, 4));
        EXPECT_EQ(c.status, Status());
        EXPECT_EQ("0/" + std::to_string(c.code), Error());
        EXPECT_EQ(0.0, PosX());
    }
}

TEST_F(Motion, TheSwitchStopsAMoveBeyondTheTravel) {
    ASSERT_EQ(0, Send("!limctr x 0\r"));
    clock.SetAutoAdvance(true);
    ASSERT_EQ(0, lib.MoveRelSingleAxis(handle, 1, 1000, 1));
    EXPECT_NEAR(50.0, PosX(), 1e-6);
    int switches = 0;
    lib.GetSwitches(handle, &switches);
    EXPECT_EQ(0x100, switches);
}

TEST_F(Motion, ATextMoveWithAutostatusReportsItsEnd) {
    ASSERT_EQ(0, Send("!autostatus 1\r!mor x 2.5\r?pos x\r"));
    EXPECT_EQ("0.0", Query("", 200));
    clock.SetAutoAdvance(true);
    EXPECT_EQ("@@@@@", Query("", 3000));
    EXPECT_EQ("2.5", Query("?pos x\r"));
}

TEST_F(Motion, SpeedRunsUntilSetToZero) {
    ASSERT_EQ(0, Send("!speed x 2\r"));
    clock.AdvanceMillis(1000);  // 2 mm/s after 20 ms of acceleration
    EXPECT_NEAR(1.98, PosX(), 1e-6);
    ASSERT_EQ(0, Send("!speed x 0\r"));
    clock.AdvanceMillis(1000);
    EXPECT_NEAR(1.98, PosX(), 1e-6);
}

TEST_F(Motion, SetVelChangesTheSpeedOfMoves) {
    ASSERT_EQ(0, lib.SetVel(handle, 40, 20, 20, 20));
    EXPECT_EQ("40.0 20.0 20.0 20.0", Query("?vel\r"));
    ASSERT_EQ(0, lib.MoveEx(handle, 40, 0, 0, 0, 1, 0, 1));
    clock.AdvanceMillis(1400);  // 0.4 s up, 0.6 s cruise, 0.4 s down
    EXPECT_NEAR(40.0, PosX(), 1e-6);
}

}  // namespace
}  // namespace fenlo_test
