// The length settings between display units, with the mechanics' factors and the
// conversions that would give infinities.
#include "velquin/settings/AxisSettings.h"
#include "velquin/setup/shared/LengthUnits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A conversion from one unit code to another with the mechanics it may depend on. The factor is
// what each length must be multiplied by.
struct ConversionCase {
    const char* name;
    int from;
    int to;
    double pitch;
    double gear;
    int uSteps;
    double factor;  // 1: unchanged
};

class LengthUnitsTest : public ::testing::TestWithParam<ConversionCase> {};

// The four lengths differ in size, and one is negative, so a field left out or swapped with
// another shows up.
TEST_P(LengthUnitsTest, ScalesTheFourLengthSettings) {
    const ConversionCase& c = GetParam();
    AxisSettings record{};
    record.Pitch = c.pitch;
    record.Gear = c.gear;
    record.CalibOffset = 2.0;
    record.RmOffset = -3.0;
    record.TargetWindow = 0.5;
    record.ControllerSteps = 0.25;
    ConvertLengthUnits(record, c.from, c.to, c.uSteps);
    EXPECT_DOUBLE_EQ(record.CalibOffset, 2.0 * c.factor);
    EXPECT_DOUBLE_EQ(record.RmOffset, -3.0 * c.factor);
    EXPECT_DOUBLE_EQ(record.TargetWindow, 0.5 * c.factor);
    EXPECT_DOUBLE_EQ(record.ControllerSteps, 0.25 * c.factor);
}

// Micro-steps to mm gives pitch / (gear * steps) = 2 / (4 * 1000) = 0.0005, while revolutions to
// degrees is 360 whatever the pitch and gear. Unit 9 is mm as well, so 2 to 9 changes nothing. A
// code outside the range, or a zero gear, pitch or resolution, must leave the values as they are
// instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LengthUnitsTest,
    ::testing::Values(
        ConversionCase{"mm_to_um", 2, 1, 1, 1, 1000, 1000}, ConversionCase{"um_to_mm", 1, 2, 1, 1, 1000, 0.001},
        ConversionCase{"rev_to_deg", 4, 3, 2, 4, 1000, 360},
        ConversionCase{"usteps_to_mm", 0, 2, 2, 4, 1000, 2.0 / (4 * 1000)},
        ConversionCase{"inch_to_mil", 7, 8, 1, 1, 1, 1000}, ConversionCase{"m_to_cm", 6, 5, 1, 1, 1, 100},
        ConversionCase{"mm_to_mm_with_mm_velocities", 2, 9, 1, 1, 1, 1}, ConversionCase{"same_unit", 3, 3, 1, 1, 1, 1},
        ConversionCase{"unit_outside_the_codes", 2, 10, 1, 1, 1, 1}, ConversionCase{"negative_unit", -1, 2, 1, 1, 1, 1},
        ConversionCase{"zero_gear", 4, 2, 1, 0, 1000, 1}, ConversionCase{"zero_pitch", 2, 3, 0, 1, 1000, 1},
        ConversionCase{"zero_resolution", 0, 2, 1, 1, 0, 1}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

}  // namespace
