// The calibration and range runs' decisions: the centre move's letters, the result
// replies and the page's questions.
#include "velquin/operation/manualmove/CalRmRuns.h"

#include <gtest/gtest.h>

namespace {

// Checks the decisions behind the calibration and range runs as plain functions, with no window or
// controller. Axes come in as bit masks with bit 0 for X, and the results are command strings,
// parsed numbers or the texts of boxes.
TEST(CalRmRuns, CenterMoveNeedsCalibratedAndRangeMeasuredAxes) {
    struct Case {
        const char* limits;
        int axes;
        const char* command;
    };
    // Characters 0 to 3 hold each axis's 'A', characters 4 to 7 its 'D'. In "AA--D---" with mask
    // 3, Y has its 'A' at 1 but '-' at 5, so only X moves.
    const Case cases[] = {
        {"AA--DD--", 3, "!moc x\r!moc y\r"},
        {"AA--D---", 3, "!moc x\r"},  // Y not range-measured
        {"-A--DD--", 3, "!moc y\r"},
        {"AA--DD--", 2, "!moc y\r"},
        {"AA--DD--", 0, ""},
        {"AA", 3, ""},  // a short status text
        {"", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CenterMoveCommand(c.limits, c.axes), c.command) << c.limits << c.axes;
}

TEST(CalRmRuns, StepMasksAndFirstAxis) {
    // Each step is itself a mask: 1 | 0 | 6 | 0 = 7, that is X, Y and Z.
    const int steps[4] = {1, 0, 6, 0};
    EXPECT_EQ(SequenceMask(steps), 7);
    EXPECT_EQ(FirstAxisOf(0b1100), 2);
    EXPECT_EQ(FirstAxisOf(0), -1);
    EXPECT_EQ(CommandLetter(3), 'a');
}

TEST(CalRmRuns, CalibrationResultNeedsBothReplies) {
    const CalibrationResult good = ParseCalibrationResult("-50.0", "260");
    EXPECT_TRUE(good.valid);
    EXPECT_DOUBLE_EQ(good.calPos, -50.0);
    EXPECT_EQ(good.learnPos, 260);
    EXPECT_FALSE(ParseCalibrationResult("", "260").valid);
    EXPECT_FALSE(ParseCalibrationResult("-50.0", "").valid);
    double range = -1.0;
    // The range is the distance between both ends: 98.5 - (-1.5) = 100. One number alone is
    // refused.
    EXPECT_TRUE(ParseRange("-1.5 98.5", &range));
    EXPECT_DOUBLE_EQ(range, 100.0);
    EXPECT_FALSE(ParseRange("98.5", &range));
}

TEST(CalRmRuns, PageTexts) {
    EXPECT_EQ(NoAxisSelectedText(CalRmRun::Calibrate, 0), "No axis selected for Calibrate.");
    EXPECT_EQ(NoAxisSelectedText(CalRmRun::RangeMeasure, 1),
              "No axis selected for Range Measure.\n\nPlease check settings of CAL/RM Sequence below.");
    EXPECT_EQ(ZOrAQuestionText(CalRmRun::Calibrate, 0b0111), "Are you sure to Calibrate Z axis?");
    EXPECT_EQ(ZOrAQuestionText(CalRmRun::RangeMeasure, 0b1101), "Are you sure to Range Measure Z A axis?");
    // The second argument is the axis count: bit 2 asks with three axes but not with two, and X
    // and Y never ask.
    EXPECT_TRUE(AsksForZOrA(0b0100, 3));
    EXPECT_FALSE(AsksForZOrA(0b0100, 2));
    EXPECT_FALSE(AsksForZOrA(0b0011, 4));
}

TEST(CalRmRuns, VelocityWarningAbove20ListsEveryAxis) {
    const double atLimit[4] = {20.0, 5.0, 50.0, 50.0};
    EXPECT_FALSE(CalRmVelocityTooHigh(atLimit, 2)) << "20.0 passes; axes beyond the count do not count";
    const double above[4] = {20.5, 5.0, 0.0, 0.0};
    EXPECT_TRUE(CalRmVelocityTooHigh(above, 2));
    EXPECT_EQ(CalRmVelocityWarning("Intro:\n\n", above, 2, "\nReduce?"),
              "Intro:\n\n X: 20.5 mm/s\n Y: 5.0 mm/s\n\n Limit: 20.0 mm/s\n\nReduce?");
}

}  // namespace
