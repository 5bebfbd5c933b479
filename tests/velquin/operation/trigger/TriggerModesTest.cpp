// The trigger mode table read both ways.
#include "velquin/operation/trigger/TriggerModes.h"

#include <gtest/gtest.h>

namespace {

// Checks that FindTriggerMode, which splits a mode number into start, polarity and directions, and
// BuildTriggerMode, which joins them again, agree for the 18 known modes between -1 and 300.
TEST(TriggerModes, EveryModeOfTheTableIsBuiltBackFromWhatItShows) {
    int known = 0;
    for (int mode = -1; mode <= 300; ++mode) {
        const std::optional<TriggerModeInfo> info = FindTriggerMode(mode);
        if (!info) continue;
        ++known;
        EXPECT_EQ(BuildTriggerMode(info->start, info->high, info->positive, info->negative), mode) << mode;
    }
    EXPECT_EQ(known, 18);
}

TEST(TriggerModes, PositionBoundEventsNeedADirectionTimeBoundOnesIgnoreIt) {
    EXPECT_EQ(BuildTriggerMode(TriggerStart::FromStart, true, false, false), std::nullopt);
    EXPECT_EQ(BuildTriggerMode(TriggerStart::HalfDistance, false, false, false), std::nullopt);
    EXPECT_EQ(BuildTriggerMode(std::nullopt, true, true, false), std::nullopt);
    // Both directions are set here and neither changes the result: periodic with low polarity is
    // 101.
    EXPECT_EQ(BuildTriggerMode(TriggerStart::Periodic, false, true, true), 101);
    EXPECT_EQ(BuildTriggerMode(TriggerStart::PositionReached, true, false, true), 104);
}

TEST(TriggerModes, OnlyTheForcedModesMayBeForced) {
    // The list takes in the direct neighbours 101 and 104 and the unknown mode 50, so a range
    // drawn too wide would fail.
    for (int mode : {0, 11, 100, 101, 104, 105, 50}) EXPECT_FALSE(TriggerModeIsForced(mode)) << mode;
    EXPECT_TRUE(TriggerModeIsForced(102));
    EXPECT_TRUE(TriggerModeIsForced(103));
}

}  // namespace
