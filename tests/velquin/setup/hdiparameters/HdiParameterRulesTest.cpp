// The HDI parameters' list mappings and gates at their thresholds.
#include <gtest/gtest.h>

#include <string>

#include "velquin/setup/hdiparameters/HdiParameterRules.h"

namespace {

// Checks plain functions without a window or a controller: the conversions between stored values
// and list positions, and HdiGatesFor, which turns controller type, firmware and extended mode
// into a set of flags. The mappings are tried in both directions, together with values that have
// no list item. The gates are run from one table, in which a row names one flag and the value
// expected for it.
TEST(HdiListMappings, DirectionBothWays) {
    // The array is in list order, so item 3 stands for -1 and item 4 for -2.
    const int values[] = {0, 1, 2, -1, -2};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(DirectionIndex(values[index]), index);
        EXPECT_EQ(DirectionOfIndex(index), values[index]);
    }
    EXPECT_EQ(DirectionIndex(3), 2) << "an unknown value shows item 2";
    EXPECT_EQ(DirectionIndex(-7), 2);
    EXPECT_EQ(DirectionOfIndex(-1), 2) << "no selection stores 2";
}

// Both letter cases are accepted on the way in, but lower case comes out, so 'X' goes to item 0
// and returns as 'x'. A letter without an item, the null character and a missing selection end at
// z, item 2.
TEST(HdiListMappings, ZwAxisBothWays) {
    EXPECT_EQ(ZwAxisIndex('X'), 0);
    EXPECT_EQ(ZwAxisIndex('x'), 0);
    EXPECT_EQ(ZwAxisIndex('y'), 1);
    EXPECT_EQ(ZwAxisIndex('A'), 3);
    EXPECT_EQ(ZwAxisIndex('Z'), 2);
    EXPECT_EQ(ZwAxisIndex('q'), 2);
    EXPECT_EQ(ZwAxisIndex('\0'), 2);
    EXPECT_EQ(ZwAxisOfIndex(0), 'x');
    EXPECT_EQ(ZwAxisOfIndex(3), 'a');
    EXPECT_EQ(ZwAxisOfIndex(2), 'z');
    EXPECT_EQ(ZwAxisOfIndex(-1), 'z');
}

struct GateCase {
    const char* name;
    int controllerType;
    double firmware;
    int extendedMode;
    // A pointer to member lets one test body read whichever flag the row names.
    bool HdiGates::*gate;
    bool open;
};

class HdiGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(HdiGateTest, OpensExactlyAtItsThreshold) {
    const GateCase& c = GetParam();
    EXPECT_EQ(HdiGatesFor(c.controllerType, c.firmware, c.extendedMode).*c.gate, c.open);
}

constexpr int kPci = 0x100;
constexpr int kCompact = 0x1000;

// Rows at the exact limit show whether the limit itself is open: curve is closed at 1.318 and open
// at 1.3181, while led100 is open at 1.571. Shown and stored flags have separate limits, so keys
// is closed at 1.354 though keysStored is open at 1.35. The row names become test names, so they
// must be unique and valid as such.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, HdiGateTest,
    ::testing::Values(GateCase{"CurveAt1318", kPci, 1.318, 0, &HdiGates::curve, false},
                      GateCase{"CurveAbove1318", kPci, 1.3181, 0, &HdiGates::curve, true},
                      GateCase{"CurveCompactOldFirmware", kCompact, 1.0, 0, &HdiGates::curve, true},
                      GateCase{"CurveShortIdentification", 1, 2.0, 0, &HdiGates::curve, false},
                      GateCase{"ChangeAxisAt156996", kPci, 1.56996, 0, &HdiGates::changeAxis, false},
                      GateCase{"ChangeAxisTypeOne", 1, 1.0, 0, &HdiGates::changeAxis, true},
                      GateCase{"JoyVelNeedsExtendedMode", kPci, 2.0, 0, &HdiGates::joyVel, false},
                      GateCase{"JoyVelExtendedMode", kPci, 2.0, 1, &HdiGates::joyVel, true},
                      GateCase{"JoyVelTypeOneExtended", 1, 2.0, 1, &HdiGates::joyVel, false},
                      GateCase{"KeysShownAt1354", kPci, 1.354, 0, &HdiGates::keys, false},
                      GateCase{"KeysStoredAbove1349", kPci, 1.35, 0, &HdiGates::keysStored, true},
                      GateCase{"KeyToggleAt14591", kPci, 1.4591, 0, &HdiGates::keyToggle, true},
                      GateCase{"Led100At1571", kPci, 1.571, 0, &HdiGates::led100, true},
                      GateCase{"Led100NotOnCompact", kCompact, 2.0, 0, &HdiGates::led100, false},
                      GateCase{"FactorBShownAt14291", kPci, 1.4291, 0, &HdiGates::hwFactorB, true},
                      GateCase{"FactorsBelow1147", kPci, 1.146, 0, &HdiGates::factors, false},
                      GateCase{"FilterAt1233", kPci, 1.233, 0, &HdiGates::hwFilter, true},
                      GateCase{"MirrorsAt143", kPci, 1.43, 0, &HdiGates::mirrors, true},
                      GateCase{"HwToggleShownAt1453", kPci, 1.453, 0, &HdiGates::hwToggle, false},
                      GateCase{"HwToggleStoredAt1454", kPci, 1.454, 0, &HdiGates::hwToggleStored, true},
                      GateCase{"TravelsAt1373", kPci, 1.373, 0, &HdiGates::travels, false},
                      GateCase{"ZwAxisAt1519", kPci, 1.519, 0, &HdiGates::zwAxis, false},
                      GateCase{"ZwAxisAbove1519", kPci, 1.52, 0, &HdiGates::zwAxis, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
