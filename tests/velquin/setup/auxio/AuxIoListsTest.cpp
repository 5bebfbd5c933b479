// The ETS mode and stop input lists at their firmware thresholds.
#include "velquin/setup/auxio/AuxIoLists.h"

#include <gtest/gtest.h>

namespace {

// Below firmware 1.41 the list ends at item 5, unless the stored mode is 6 or 7; then a seventh
// item says that the firmware lacks it. With mode 6 this gives the stored value an item to select.
// From 1.41 on the seventh item is there whatever the mode, with its real text.
TEST(EtsModeItems, TheSeventhItemByFirmwareAndStoredMode) {
    const struct {
        double firmware;
        int mode;
        std::size_t count;
        const char* last;
    } cases[] = {
        {1.40, 4, 6, "5 (no settings, user data overwritable)"}, {1.40, 6, 7, "6 NOT SUPPORTET BY THIS FIRMWARE"},
        {1.40, 7, 7, "6 NOT SUPPORTET BY THIS FIRMWARE"},        {1.41, 0, 7, "6 (settings are initial values only)"},
        {1.41, 6, 7, "6 (settings are initial values only)"},
    };
    for (const auto& c : cases) {
        const auto items = EtsModeItems(c.firmware, c.mode);
        ASSERT_EQ(items.size(), c.count) << c.firmware << " " << c.mode;
        EXPECT_EQ(items.back(), c.last);
        EXPECT_EQ(items[0], "0 (off)");
    }
}

// The limit itself, 1.569989, already gives the names. Below it the items from 8 on show "-", but
// the list keeps its 16 entries, so an item's position still equals its number.
TEST(StopInputItems, NamesFrom1569989AndPlaceholdersBelow) {
    const auto named = StopInputItems(1.569989);
    ASSERT_EQ(named.size(), 16u);
    EXPECT_EQ(named[6], "  6: -");
    EXPECT_EQ(named[7], "  7: -");
    EXPECT_EQ(named[8], "  8: Active LOW  - HDI enabled - moves not interrupted");
    EXPECT_EQ(named[13], "13: Active HIGH - HDI disabled - latched stop - moves not interrupted");
    EXPECT_EQ(named[14], "14: -");
    EXPECT_EQ(named[15], "15: -");

    const auto placeholders = StopInputItems(1.569988);
    ASSERT_EQ(placeholders.size(), 16u);
    EXPECT_EQ(placeholders[5], "  5: Active HIGH - HDI disabled - latched stop");
    EXPECT_EQ(placeholders[8], "  8: -");
    EXPECT_EQ(placeholders[9], "  9: -");
    EXPECT_EQ(placeholders[10], "10: -");
    EXPECT_EQ(placeholders[13], "13: -");
}

}  // namespace
