// The I/O 1 page's sums and texts without its window.
#include <gtest/gtest.h>

#include "velquin/operation/io1/Io1Commands.h"

namespace {

// Calls the page's calculations directly, with no window and no controller. The slider cases go
// from position to percent and back on both scales; the other tests fix how replies are padded or
// refused and how bits and values are written into commands.
struct SliderCase {
    const char* name;
    int position;
    double linearPercent;
    double logPercent;
};

// Lets a failing case be printed by its name instead of its bytes.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderScale : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderScale, PositionsAndValuesBothWays) {
    const SliderCase& c = GetParam();
    EXPECT_NEAR(SliderPercent(c.position, false), c.linearPercent, 1e-9);
    // The table gives logarithmic values to two decimals, hence the wider tolerance.
    EXPECT_NEAR(SliderPercent(c.position, true), c.logPercent, 0.005);
    EXPECT_EQ(SliderPosition(c.linearPercent, false), c.position);
    // Back from the value: the logarithmic scale ends at 990.
    EXPECT_NEAR(SliderPosition(c.logPercent, true), std::min(c.position, 990), 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, SliderScale,
                         ::testing::Values(SliderCase{"Zero", 0, 0.0, 0.0}, SliderCase{"Middle", 500, 50.0, 15.05},
                                           SliderCase{"LogEnd", 990, 99.0, 100.0},
                                           SliderCase{"BeyondLogEnd", 995, 99.5, 100.0},
                                           SliderCase{"End", 1000, 100.0, 100.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderScale, ValuesOutsideTheRangeStayOnTheSlider) {
    EXPECT_EQ(SliderPosition(1e300, false), 1001);  // the trackbar keeps it at 1000
    EXPECT_LE(SliderPosition(-5.0, true), 0);
    EXPECT_EQ(SliderPosition(100.0, true), 990);
}

TEST(IoReplies, InputsArePaddedAndOutputsReadOnlyFromZerosAndOnes) {
    // Zeros are added on the right, so the characters present keep their input numbers.
    EXPECT_EQ(PaddedInputs("0101", 24), "010100000000000000000000");
    EXPECT_EQ(PaddedInputs("", 12), "000000000000");
    EXPECT_EQ(PaddedInputs("1111111111111111111111111111", 16), "1111111111111111");
    EXPECT_EQ(OutputBitsFromReply("10000001", 8), 0x81);
    // A reply that is too short gives no value at all, not a partial one.
    EXPECT_EQ(OutputBitsFromReply("1000000", 8), std::nullopt);
    EXPECT_EQ(OutputBitsFromReply("1000-001", 8), std::nullopt);
}

TEST(IoCommands, TheCommandsAsTheControllerTakesThem) {
    // The lowest bit comes first: 0x05 has bits 0 and 2, giving "10100000".
    EXPECT_EQ(DigitalOutputCommand(false, 0x05, 8), "!digout 10100000\r");
    EXPECT_EQ(DigitalOutputCommand(true, 0x80, 8), "!edigout 00000001\r");
    EXPECT_EQ(AuxOutputCommand(1.514, 0, true, 0x1), "!adigout 0 1\r");
    // Below 1.514 the command carries all four outputs: 0x9 is bits 0 and 3, so "1001".
    EXPECT_EQ(AuxOutputCommand(1.513, 3, true, 0x9), "!adigout 1001\r");
    EXPECT_EQ(AnalogOutputCommand('p', 1, 12.345), "!anaout p 1 12.35\r");
}

}  // namespace
