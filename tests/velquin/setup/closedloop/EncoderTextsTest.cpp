// The encoder type texts by option, configuration and firmware, and the target
// window's decimals.
#include "velquin/setup/closedloop/EncoderTexts.h"

#include <gtest/gtest.h>

namespace {

// The arguments are the universal option, its configuration and the firmware. Configuration 0 puts
// the analog types in brackets and leaves TTL as it is. The universal texts start at firmware
// 1.587, so 1.5869 still gives the old ones, and without the option even 2.0 does.
TEST(EncoderTypeItems, ByUniversalOptionConfigurationAndFirmware) {
    using Items = std::array<std::string, 3>;
    EXPECT_EQ(EncoderTypeItems(1, 0, 1.587),
              (Items{"0 - [MR not configured]", "1 - TTL/RS422", "2 - [1Vpp not configured]"}));
    EXPECT_EQ(EncoderTypeItems(1, 3, 1.587), (Items{"0 - MR analog", "1 - TTL/RS422", "2 - 1Vpp analog"}));
    const Items old = {"0 - Analog SIN/COS", "1 - TTL/RS422", "2 - [universal interface not available (1Vpp option)]"};
    EXPECT_EQ(EncoderTypeItems(1, 3, 1.5869), old);
    EXPECT_EQ(EncoderTypeItems(0, 3, 2.0), old);
    EXPECT_EQ(EncoderTypeItems(0, 0, 2.0)[0], "0 - [Analog not configured]");
}

// A value between 0 and 1 gets one decimal more for each place down to its first digit: with 4
// unit decimals, 0.5 gives 5 and 0.0005 gives 8. Zero, negative values and values from 1 up keep
// the unit's count, as do units with 0 or 7 decimals.
TEST(TargetWindowDecimals, RaisedForSmallValuesOfUnitsWithDecimals) {
    const struct {
        double value;
        int unitDecimals;
        int decimals;
    } cases[] = {{2, 4, 4},          {0.05, 4, 6},   {0.0005, 4, 8}, {0.00005, 4, 9}, {0.000005, 4, 10},
                 {0.0000005, 4, 11}, {0.5, 4, 5},    {1, 4, 4},      {3, 0, 0},       {0.005, 0, 0},
                 {0, 4, 4},          {-0.001, 4, 4}, {0.5, 7, 7}};
    for (const auto& c : cases) EXPECT_EQ(TargetWindowDecimals(c.value, c.unitDecimals), c.decimals) << c.value;
}

}  // namespace
