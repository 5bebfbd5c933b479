// What the runs leave for tests to read: the log of the moves the controller
// started, of every start and stop, and of the trigger pulses, and the encoder-position flags that choose
// what VXX_GetPos reports.

#include "ConnectedController.h"

namespace fenlo_test {
namespace {

using fenlo::sim::MotionKind;
using fenlo::sim::MotionRecord;
using fenlo::sim::MoveMode;
using fenlo::sim::MoveRecord;

class RunLog : public ConnectedController {
protected:
    std::array<double, 4> Positions() {
        std::array<double, 4> p{};
        lib.GetPos(handle, &p[0], &p[1], &p[2], &p[3]);
        return p;
    }
};

TEST_F(RunLog, EveryStartedMoveIsLoggedWithItsTimeKindAxesAndValues) {
    clock.SetAutoAdvance(true);
    const std::int64_t start = clock.Now();
    ASSERT_EQ(0, lib.MoveRelSingleAxis(handle, 2, -5, 1));
    ASSERT_EQ(0, lib.MoveEx(handle, 1, 2, 3, 4, 0, 1, 2));
    ASSERT_EQ(0, lib.SetDistance(handle, 0.5, 0, 0, 0));
    ASSERT_EQ(0, lib.MoveRelShort(handle));
    ASSERT_EQ(0, Send("!moa x 7\r"));

    const std::vector<MoveRecord> log = controller->MoveLog();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ(start, log[0].time_us);
    EXPECT_EQ(MoveMode::Relative, log[0].mode);
    EXPECT_EQ(0x2u, log[0].mask);
    EXPECT_EQ(-5.0, log[0].values[1]);
    EXPECT_EQ(start + 450'000, log[1].time_us);  // after the first move's end
    EXPECT_EQ(MoveMode::Absolute, log[1].mode);
    EXPECT_EQ(0x3u, log[1].mask);  // axis count 2: X and Y only
    EXPECT_EQ((std::array<double, 4>{1, 2, 3, 4}), log[1].values);
    EXPECT_EQ(MoveMode::Relative, log[2].mode);
    EXPECT_EQ(0.5, log[2].values[0]);
    EXPECT_EQ(0x1u, log[3].mask);
    EXPECT_EQ(7.0, log[3].values[0]);

    controller->ClearMoveLog();
    EXPECT_TRUE(controller->MoveLog().empty());
}

TEST_F(RunLog, ARefusedMoveIsNotLogged) {
    controller->SetAmplifiers(false);
    EXPECT_EQ(29, lib.MoveEx(handle, 1, 0, 0, 0, 1, 0, 4));
    EXPECT_TRUE(controller->MoveLog().empty());
}

// The order of starts and stops is what a test reads it for: what moved after a stop.
TEST_F(RunLog, EveryStartAndEveryToldStopIsLoggedInOrder) {
    clock.SetAutoAdvance(true);
    ASSERT_EQ(0, Send("!speed y 1.5\r"));
    ASSERT_EQ(0, Send("!speed y 0\r"));  // ends a run, starts nothing
    ASSERT_EQ(0, Send("!a\r"));          // the line's stop
    ASSERT_EQ(0, lib.CalibrateEx(handle, 0b0101));
    ASSERT_EQ(0, lib.RMeasureEx(handle, 0b0010));
    ASSERT_EQ(0, Send("!callrn z\r"));
    const std::int64_t stopped = clock.Now();
    ASSERT_EQ(0, lib.StopAxes(handle));
    ASSERT_EQ(0, lib.MoveRelSingleAxis(handle, 1, 2, 0));  // X
    controller->SetAmplifiers(false);
    ASSERT_EQ(0, Send("!cal x\r"));  // refused by the controller: nothing to log

    struct Expected {
        MotionKind kind;
        unsigned mask;
    };
    const Expected expected[] = {{MotionKind::Run, 0b0010},       {MotionKind::Stop, 0b1111},
                                 {MotionKind::Calibrate, 0b0101}, {MotionKind::RangeMeasure, 0b0010},
                                 {MotionKind::CalLearn, 0b0100},  {MotionKind::Stop, 0b1111},
                                 {MotionKind::Move, 0b0001}};
    const std::vector<MotionRecord> log = controller->MotionLog();
    ASSERT_EQ(std::size(expected), log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].kind, log[i].kind);
        EXPECT_EQ(expected[i].mask, log[i].mask);
    }
    EXPECT_EQ(stopped, log[5].time_us);
    controller->ClearMoveLog();
    EXPECT_TRUE(controller->MotionLog().empty());
}

TEST_F(RunLog, TriggerPulsesAreLoggedByTime) {
    const std::int64_t start = clock.Now();
    ASSERT_EQ(0, Send("!trigger\r"));
    clock.AdvanceMillis(30);
    ASSERT_EQ(0, Send("trigger\r"));
    EXPECT_EQ((std::vector<std::int64_t>{start, start + 30'000}), controller->TriggerLog());
    EXPECT_EQ("2", Query("?trigcount\r"));
}

TEST_F(RunLog, EncoderPositionFlagsChooseWhatGetPosReports) {
    controller->SetEncoderOffset(0, 0.25);
    controller->SetEncoderOffset(2, -1.0);
    struct Case {
        const char* command;
        const char* flags;
        std::array<double, 4> positions;
    };
    const Case cases[] = {
        {"!encpos 1\r", "1 1 1 1", {0.25, 0, -1.0, 0}},  // one value: every axis
        {"!encpos 0\r", "0 0 0 0", {0, 0, 0, 0}},
        {"!encpos 1 0 1 0\r", "1 0 1 0", {0.25, 0, -1.0, 0}},
        {"!encpos z 0\r", "1 0 0 0", {0.25, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(0, Send(c.command));
        EXPECT_EQ(c.flags, Query("?encpos -1\r"));
        EXPECT_EQ(c.positions, Positions());
    }
    // GetPosEx keeps its own choice.
    double x = -1;
    ASSERT_EQ(0, lib.GetPosEx(handle, &x, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(0.0, x);
}

TEST_F(RunLog, ABadEncoderPositionFlagIsRefused) {
    ASSERT_EQ(0, Send("!encpos 2\r"));
    EXPECT_EQ("0/5", Error());
    EXPECT_EQ("0 0 0 0", Query("?encpos -1\r"));
}

}  // namespace
}  // namespace fenlo_test
