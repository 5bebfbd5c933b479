// The Manual Move page's decisions without a window: which axes it offers, how a
// target move goes out, which limit marks show and which typed targets are numbers.
// The cases set the decisions' input records; the page tests reach the same states
// through a connection.
#include "velquin/operation/manualmove/ManualMoveModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Four active axes, all checked, all joystick-capable: every axis offered.
AxisOfferConditions AllOffered() {
    // Fields not set here keep their defaults, and the cases rely on them: four axes, Continuous
    // mode, no ConfigZOnly and no joystick keys. A change to those defaults changes what the table
    // below tests.
    AxisOfferConditions c;
    c.Ena = {1, 1, 1, 1};
    c.Active = {1, 1, 1, 1};
    c.JoystickDir = {2, 2, 2, 2};
    return c;
}

// One change to the AllOffered() record and the offer it must lead to. change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct OfferCase {
    const char* name;
    void (*change)(AxisOfferConditions&);
    // Both arrays run X, Y, Z, A. They are separate because an axis can stay usable while its edit
    // is locked, as the AnyKey case shows.
    std::array<bool, 4> usable;
    std::array<bool, 4> edits;
    bool diagonals;
};

class AxisOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(AxisOffers, FollowTheAxisConditions) {
    const OfferCase& c = GetParam();
    // A fresh record for each case, so that no change carries over into the next.
    AxisOfferConditions conditions = AllOffered();
    c.change(conditions);
    const AxisOffer offer = OfferAxes(conditions);
    EXPECT_EQ(offer.Usable, c.usable);
    EXPECT_EQ(offer.EditsEnabled, c.edits);
    EXPECT_EQ(offer.Diagonals, c.diagonals);
}

constexpr std::array<bool, 4> kAll{true, true, true, true};

// Diagonal arrows need X and Y together: losing either one clears them, while losing Z or A does
// not. ConfigZOnly takes X, Y and A away at once, and the diagonals with them.
INSTANTIATE_TEST_SUITE_P(ManualMove, AxisOffers,
                         ::testing::Values(OfferCase{"AllAxes", [](AxisOfferConditions&) {}, kAll, kAll, true},
                                           OfferCase{"TwoAxisController",
                                                     [](AxisOfferConditions& c) { c.AxisCount = 2; },
                                                     {true, true, false, false},
                                                     {true, true, false, false},
                                                     true},
                                           OfferCase{"YUnchecked",
                                                     [](AxisOfferConditions& c) { c.Ena[1] = 0; },
                                                     {true, false, true, true},
                                                     {true, false, true, true},
                                                     false},
                                           OfferCase{"XInactive",
                                                     [](AxisOfferConditions& c) { c.Active[0] = 0; },
                                                     {false, true, true, true},
                                                     {false, true, true, true},
                                                     false},
                                           OfferCase{"NoJoystickDirInContinuous",
                                                     [](AxisOfferConditions& c) { c.JoystickDir[3] = 0; },
                                                     {true, true, true, false},
                                                     {true, true, true, false},
                                                     true},
                                           OfferCase{"NoJoystickDirInSteps",
                                                     [](AxisOfferConditions& c) {
                                                         // The joystick direction counts in Continuous mode
                                                         // only. The same JoystickDir[3] = 0 that takes A
                                                         // away in the case above leaves it usable in Steps.
                                                         c.JoystickDir[3] = 0;
                                                         c.Mode = JoystickMode::Steps;
                                                     },
                                                     kAll, kAll, true},
                                           OfferCase{"ConfigZOnlyLeavesZ",
                                                     [](AxisOfferConditions& c) { c.ConfigZOnly = 1; },
                                                     {false, false, true, false},
                                                     {false, false, true, false},
                                                     false},
                                           OfferCase{"AnyKeyLocksTheEditsOnly",
                                                     [](AxisOfferConditions& c) {
                                                         // Both fields are needed to lock the edits: the keys
                                                         // switched on and AnyKey not 0, whatever its sign.
                                                         // The next case sets CurJoyKeys alone and keeps the
                                                         // edits. The arrows and diagonals stay as they were.
                                                         c.CurJoyKeys = 1;
                                                         c.AnyKey = -1;
                                                     },
                                                     kAll,
                                                     {false, false, false, false},
                                                     true},
                                           OfferCase{"KeysWithoutAnyKeyKeepTheEdits",
                                                     [](AxisOfferConditions& c) { c.CurJoyKeys = 1; }, kAll, kAll,
                                                     true}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST(ManualMoveModel, CheckedBoxesOfMissingAxesAreNotInTheMask) {
    // Bit 0 is X, so boxes X, Z and A give 0b1101. The axis count then cuts the mask: four checked
    // boxes on two axes leave 0b0011, and with no axes nothing remains.
    EXPECT_EQ(CheckedAxisMask(4, {true, false, true, true}), 0b1101);
    EXPECT_EQ(CheckedAxisMask(2, {true, true, true, true}), 0b0011);
    EXPECT_EQ(CheckedAxisMask(0, {true, true, true, true}), 0);
}

// mask has bit 0 for X up to bit 3 for A. The plan fills one side at most: combined holds the
// number of axes in one common move, or it is 0 and single lists the axes by index from 0. An
// empty mask leaves both empty.
struct PlanCase {
    const char* name;
    int mask;
    int combined;
    std::vector<int> single;
};

class MovePlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(MovePlans, CombineOnlyXYAndXYZAndAll) {
    const PlanCase& c = GetParam();
    const MovePlan plan = PlanMoves(c.mask);
    EXPECT_EQ(plan.CombinedAxisCount, c.combined);
    EXPECT_EQ(plan.SingleAxes, c.single);
}

// A combined move is described by a count alone, so it fits only axes that start at X without a
// gap: 0b0011 gives 2, 0b0111 gives 3. In 0b0101 Y is missing and a count could not say so, hence
// the single axes 0 and 2; 0b1110 lacks X and gives 1, 2 and 3. X alone also goes out as a single
// axis.
INSTANTIATE_TEST_SUITE_P(ManualMove, MovePlans,
                         ::testing::Values(PlanCase{"None", 0, 0, {}}, PlanCase{"X", 0b0001, 0, {0}},
                                           PlanCase{"XY", 0b0011, 2, {}}, PlanCase{"XYZ", 0b0111, 3, {}},
                                           PlanCase{"All", 0b1111, 4, {}}, PlanCase{"XZ", 0b0101, 0, {0, 2}},
                                           PlanCase{"YZA", 0b1110, 0, {1, 2, 3}}, PlanCase{"A", 0b1000, 0, {3}}),
                         [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// No value means that the text is refused. That differs from 0.0, which is the proper result for
// an empty or blank field.
struct TargetCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

class TypedTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TypedTargets, AreOneNumberOrRefused) {
    const TargetCase& c = GetParam();
    // The optionals are compared whole, so a refused text cannot pass for a parsed 0.0. The quotes
    // in the message make blanks visible.
    EXPECT_EQ(ParseTarget(c.text), c.value) << '"' << c.text << '"';
}

// The whole text has to be one finite number. "12abc" and "1 2" begin with a number and are
// refused for what follows it. "inf" and "nan" are words that the C library's strtod would accept,
// and 1e400 lies beyond the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    ManualMove, TypedTargets,
    ::testing::Values(TargetCase{"Empty", "", 0.0}, TargetCase{"Blanks", "  ", 0.0}, TargetCase{"Integer", "5", 5.0},
                      TargetCase{"DecimalComma", "1,5", 1.5}, TargetCase{"DecimalPoint", " -2.25 ", -2.25},
                      TargetCase{"Plus", "+3", 3.0}, TargetCase{"Exponent", "1e-3", 0.001},
                      TargetCase{"Letters", "abc", std::nullopt}, TargetCase{"TrailingLetters", "12abc", std::nullopt},
                      TargetCase{"TwoNumbers", "1 2", std::nullopt}, TargetCase{"TwoCommas", "1,5,2", std::nullopt},
                      TargetCase{"SignOnly", "-", std::nullopt}, TargetCase{"TwoSigns", "+-1", std::nullopt},
                      TargetCase{"Infinity", "inf", std::nullopt}, TargetCase{"NotANumber", "nan", std::nullopt},
                      TargetCase{"BeyondDouble", "1e400", std::nullopt}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(ManualMoveModel, SwitchMarksOfMissingZAndAAreDropped) {
    // Each axis has one bit in the low byte and another eight places higher, so Z owns 0x0404 and
    // A owns 0x0808. On three axes A's pair goes: 0x0F0F without 0x0808 is 0x0707. On two axes Z's
    // pair goes as well, which leaves 0x0303.
    const int all = 0x0F0F;
    EXPECT_EQ(VisibleSwitchBits(all, 4), all);
    EXPECT_EQ(VisibleSwitchBits(all, 3), 0x0707);
    EXPECT_EQ(VisibleSwitchBits(all, 2), 0x0303);
    EXPECT_EQ(VisibleSwitchBits(all, 1), 0x0303);  // X and Y marks are never masked
    // Bits that belong to neither Z nor A pass through, even on a controller with two axes.
    EXPECT_EQ(VisibleSwitchBits(0x1000, 2), 0x1000);
}

}  // namespace
