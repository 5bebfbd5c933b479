// The pitch measurement's queries, replies and texts.
#include "velquin/operation/manualmove/PitchMeasurement.h"

#include <gtest/gtest.h>

namespace {

// Checks the helpers behind the pitch measurement by exact strings and numbers, with no controller
// or window. One test covers the query sent out, two the parsing of what comes back, and the last
// the user texts built from axis masks and pitch arrays.
TEST(PitchMeasurement, QueryBySixDecimalFirmware) {
    EXPECT_EQ(PitchQuery(0, 1.422), "?pitch x 6\r");
    EXPECT_EQ(PitchQuery(3, 1.4219), "?pitch a \r");
}

// -1.0 stands for "no pitch", so zero, negative, empty and non-numeric replies all give it. A
// second number spoils the reply, but a trailing unit does not.
TEST(PitchMeasurement, APitchIsExactlyOnePositiveNumber) {
    struct Case {
        const char* reply;
        double pitch;
    };
    const Case cases[] = {{"2.500000", 2.5}, {"", -1.0},    {"0.0", -1.0}, {"-1.5", -1.0},
                          {"1.0 2.0", -1.0}, {"abc", -1.0}, {"3 mm", 3.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParsePitch(c.reply), c.pitch) << '"' << c.reply << '"';
}

TEST(PitchMeasurement, AutoPitchReply) {
    const AutoPitchReply none = ParseAutoPitchReply("autopitch: n.a.");
    EXPECT_FALSE(none.supported);
    const AutoPitchReply two = ParseAutoPitchReply("0 1");
    EXPECT_TRUE(two.supported);
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.flags[1], 1);
    // Flags past the count stay -1, distinct from a reported 0.
    EXPECT_EQ(two.flags[2], -1);
    EXPECT_EQ(ParseAutoPitchReply("0 0 0 0").count, 4);
    EXPECT_EQ(ParseAutoPitchReply("").count, 0);
}

TEST(PitchMeasurement, Texts) {
    // Bit 0 is X, so 0b0101 names X and Z.
    EXPECT_EQ(AxesNotInSequenceText(0, 0b0101),
              "Axis is not enabled in CAL/RM Sequence: X Z\n\nOK = Continue\n\nCANCEL = Cancel to change CAL/RM "
              "Sequence");
    EXPECT_EQ(AxesNotInSequenceText(1, 0b0010).substr(0, 47), "Achse ist nicht in CAL/RM Ablauf freigegeben: Y");
    const double pitch[4] = {2.5, 1.0, -1.0, -1.0};
    // The count of 2 keeps the -1.0 entries out of the text.
    EXPECT_EQ(PitchResultText("Measuring result", pitch, 2, "Save?"),
              "Measuring result:\r\n\r\npitch[x] =  2.5000 mm\r\n\r\npitch[y] =  1.0000 mm\r\n\r\nSave?");
}

}  // namespace
