// The switch lists both ways, with the combinations no item stands for, and the
// offsets' decimals and the relieve velocity's factor.
#include "velquin/setup/limitswitch/LimitSwitchValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the page's plain value functions without a window or controller. Each SwitchCase is one
// record with the list index it must give; the parameterised test converts it to the index and
// then stores that index into fresh variables. Index 0 stands for any inactive record and -1 for a
// combination without an item, so these two do not lead back to the full record.
struct SwitchCase {
    const char* name;
    int active, type, polarity;
    int index;
};

class SwitchMappingTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchMappingTest, RecordToItemAndBack) {
    const SwitchCase& c = GetParam();
    EXPECT_EQ(SwitchListIndex(c.active, c.type, c.polarity), c.index);
    // No item stores a 7, so a field still holding it was not written.
    int active = 7, type = 7, polarity = 7;
    StoreSwitchListIndex(c.index, active, type, polarity);
    if (c.index < 0) {
        // Packs the three fields into one number; 777 means all are untouched.
        EXPECT_EQ(active * 100 + type * 10 + polarity, 777) << "no item changes nothing";
    } else if (c.index == 0) {
        EXPECT_EQ(active, 0);
        EXPECT_EQ(type * 10 + polarity, 77) << "Disabled keeps type and polarity";
    } else {
        EXPECT_EQ(active, 1);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(polarity, c.polarity);
    }
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Items, SwitchMappingTest,
                         ::testing::Values(SwitchCase{"inactive", 0, 1, 0, 0},
                                           SwitchCase{"inactive_with_a_bad_type", 0, 9, 9, 0},
                                           SwitchCase{"pull_up_normally_open_low", 1, 1, 0, 1},
                                           SwitchCase{"pull_up_normally_closed_high", 1, 1, 1, 2},
                                           SwitchCase{"pull_down_normally_closed_low", 1, 0, 0, 3},
                                           SwitchCase{"pull_down_normally_open_high", 1, 0, 1, 4},
                                           SwitchCase{"active_2_counts_as_active", 2, 0, 1, 4},
                                           SwitchCase{"type_outside", 1, 2, 0, -1},
                                           SwitchCase{"polarity_outside", 1, 0, -1, -1}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Zero keeps the 4 passed in, 0.0001 and 0.0005 get 5, and both 0.00005 and the negative -2.5 get
// 6.
TEST(OffsetDecimals, SmallValuesGetMoreDecimals) {
    const struct {
        double value;
        int decimals;
    } cases[] = {{0.0, 4},   {0.00005, 6}, {-2.5, 6}, {0.0001, 5}, {0.0005, 5}, {0.001, 4},
                 {0.005, 4}, {0.01, 4},    {0.05, 4}, {0.1, 4},    {12.0, 4}};
    for (const auto& c : cases) EXPECT_EQ(OffsetDecimals(c.value, 4), c.decimals) << c.value;
    EXPECT_EQ(OffsetDecimals(0.05, 0), 3) << "microsteps";
    EXPECT_EQ(OffsetDecimals(0.5, 0), 0);
}

// The mm factor is pitch / gear / 100, so 2 / 4 / 100 = 0.005; degrees multiply by 360. A zero
// pitch or gear gives 0, as does 1e305 / 1e-5, which exceeds the range of a double.
TEST(RelieveFactor, DegreesMillimetresAndTheGuard) {
    EXPECT_DOUBLE_EQ(RelieveFactor(1, 1, 2), 0.01);
    EXPECT_DOUBLE_EQ(RelieveFactor(1, 1, 3), 3.6);
    EXPECT_DOUBLE_EQ(RelieveFactor(2, 4, 2), 0.005);
    EXPECT_EQ(RelieveFactor(0, 1, 2), 0.0);
    EXPECT_EQ(RelieveFactor(1, 0, 2), 0.0);
    EXPECT_EQ(RelieveFactor(1e305, 1e-5, 3), 0.0) << "not finite";
}

}  // namespace
