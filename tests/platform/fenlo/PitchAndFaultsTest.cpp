// Automatic pitch measurement in a calibration run, the pitch lock, the faults that
// GetError keeps reporting while they last, and replies that come late.

#include <thread>

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

class PitchAndFaults : public ConnectedController {};

TEST_F(PitchAndFaults, ACalibrationWithAutopitchOnSetsTheMeasuredPitch) {
    // Both axes get a pitch to measure, but the next command turns autopitch on for X alone. Y's
    // 4.0 is there so that a run which ignored the flag would show it in the last check.
    controller->SetMeasuredPitch(0, 2.5);
    controller->SetMeasuredPitch(1, 4.0);
    ASSERT_EQ(0, Send("!autopitch x 1\r"));
    EXPECT_EQ("1 0 0 0", Query("?autopitch\r"));
    clock.SetAutoAdvance(true);
    // Mask 3 is X and Y, so both axes calibrate in the same run. The call blocks until the run
    // ends, which needs the clock to move by itself.
    ASSERT_EQ(0, lib.CalibrateEx(handle, 3));
    EXPECT_EQ("2.500000", Query("?pitch x 6\r"));
    EXPECT_EQ("1.000000", Query("?pitch y 6\r")) << "Y measured nothing: its autopitch was off";
}

TEST_F(PitchAndFaults, AControllerWithoutAutopitchAnswersWithAText) {
    fenlo::sim::ControllerConfig config;
    config.autopitch = false;
    lib.Disconnect(handle);
    fenlo::sim::Bench::Instance().Put(1, config);
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    // The reply is a sentence with a full stop, where a controller that has autopitch answers with
    // flags such as "1 0 0 0".
    EXPECT_NE(std::string::npos, Query("?autopitch\r").find('.'));
}

// "stop-error=14": a stop that cuts a run short leaves the error; one that finds
// the axes standing, or a run at its end, leaves none.
TEST_F(PitchAndFaults, AControllerThatReportsTheRunAStopCutShort) {
    fenlo::sim::ControllerConfig config;
    config.stop_error = 14;
    lib.Disconnect(handle);
    // The fixture's pointer must follow the new controller, because the loop below asks it whether
    // the axes are idle.
    controller = fenlo::sim::Bench::Instance().Put(1, config);
    ASSERT_EQ(0, lib.ConnectSimple(handle, 1, "COM1", 57600, 0));
    ASSERT_EQ(0, lib.StopAxes(handle));
    EXPECT_EQ("0/0", Error()) << "nothing ran";
    ASSERT_EQ(0, lib.MoveEx(handle, 10, 0, 0, 0, 0, 0, 4));
    // The clock has not moved since the move began, so this stop arrives while the axis is still
    // under way.
    ASSERT_EQ(0, lib.StopAxes(handle));
    EXPECT_EQ("0/0", Error()) << "a move is no run";
    for (const bool cutShort : {true, false}) {
        // CalibrateEx blocks, so it runs on a worker while this thread moves the clock and sends
        // the stop. The clock may move only once the axis is no longer idle, or the time would
        // pass before the run had begun.
        std::thread worker([&] { static_cast<void>(lib.CalibrateEx(handle, 1)); });
        while (controller->Idle(1)) std::this_thread::yield();
        // After 200 ms the axis has gone about 2 mm of the 50 mm to its switch; 60 s is far more
        // than the whole run takes.
        clock.AdvanceMillis(cutShort ? 200 : 60'000);
        ASSERT_EQ(0, lib.StopAxes(handle));
        worker.join();
        EXPECT_EQ(cutShort ? "0/14" : "0/0", Error()) << (cutShort ? "cut short" : "at its end");
    }
}

TEST_F(PitchAndFaults, ThePitchIsRefusedWhileLockZeroIsSet) {
    ASSERT_EQ(0, Send("!lock 0 1\r!pitch x 2\r"));
    EXPECT_EQ("0/72", Error());
    EXPECT_EQ("1.0", Query("?pitch x\r"));
    ASSERT_EQ(0, Send("!lock 0 0\r!pitch x 2\r"));
    EXPECT_EQ("0/0", Error());
    EXPECT_EQ("2.0", Query("?pitch x\r"));
}

TEST_F(PitchAndFaults, GetErrorReportsAmplifiersAndStopInputForAsLongAsTheyLast) {
    struct Case {
        // The flag means "fault present", so the amplifier case has to invert it: a fault there is
        // amplifiers switched off.
        void (*fault)(fenlo::sim::Controller&, bool);
        const char* error;
    };
    const Case cases[] = {
        {[](fenlo::sim::Controller& c, bool on) { c.SetAmplifiers(!on); }, "0/29"},
        {[](fenlo::sim::Controller& c, bool on) { c.SetStopInput(on); }, "0/27"},
    };
    for (const Case& c : cases) {
        c.fault(*controller, true);
        EXPECT_EQ(c.error, Error());
        EXPECT_EQ(c.error, Error()) << "not cleared by reading it";
        c.fault(*controller, false);
        EXPECT_EQ("0/0", Error());
    }
}

TEST_F(PitchAndFaults, ADelayedCommandIsAnsweredLateOnTheClock) {
    controller->DelayReply("?pos x", 300);
    const std::string early = Query("?pos x\r", 100);
    EXPECT_NE(early.find("<error"), std::string::npos) << early;
    clock.SetAutoAdvance(true);  // the read waits on the clock for the late reply
    // This is the answer to the earlier "?pos x", whose own read had already given up. A reply
    // that comes late is kept for the next read.
    EXPECT_EQ("0.0", Query("", 250)) << "the reply arrives 300 ms after the command";
    controller->DelayReply("?pos x", 0);
    EXPECT_EQ("0.0", Query("?pos x\r"));
}

}  // namespace
}  // namespace fenlo_test
