/*
 * Builds the texts of two selection lists from fixed tables, adjusted to the firmware version.
 * Each item stands at the position of the number it begins with, so a list index can serve as the
 * setting's value; inserting or dropping a row would break that.
 */
#include "velquin/setup/auxio/AuxIoLists.h"

#include <cstdio>

namespace {

constexpr const char* kEtsModes[] = {
    "0 (off)",
    "1 (detect ets only, no read)",
    "2 (use factory settings)",
    "3 (use settings, user data write protected)",
    "4 (default: use settings, user data overwritable)",
    "5 (no settings, user data overwritable)",
};

constexpr const char* kStopInputs[] = {
    "  0: Active LOW  - HDI remains enabled",
    "  1: Active HIGH - HDI remains enabled",
    "  2: Active LOW  - HDI disabled",
    "  3: Active HIGH - HDI disabled",
    "  4: Active LOW  - HDI disabled - latched stop",
    "  5: Active HIGH - HDI disabled - latched stop",
    "  6: -",
    "  7: -",
    "  8: Active LOW  - HDI enabled - moves not interrupted",
    "  9: Active HIGH - HDI enabled - moves not interrupted",
    "10: Active LOW  - HDI disabled - moves not interrupted",
    "11: Active HIGH - HDI disabled - moves not interrupted",
    "12: Active LOW  - HDI disabled - latched stop - moves not interrupted",
    "13: Active HIGH - HDI disabled - latched stop - moves not interrupted",
    "14: -",
    "15: -",
};

}  // namespace

std::vector<std::string> EtsModeItems(double firmware, int storedMode) {
    std::vector<std::string> items(std::begin(kEtsModes), std::end(kEtsModes));
    if (firmware >= 1.41)
        items.emplace_back("6 (settings are initial values only)");
    else if (storedMode > 5)
        items.emplace_back("6 NOT SUPPORTET BY THIS FIRMWARE");
    return items;
}

std::vector<std::string> StopInputItems(double firmware) {
    if (firmware >= 1.569989) return {std::begin(kStopInputs), std::end(kStopInputs)};
    std::vector<std::string> items(kStopInputs, kStopInputs + 6);
    // Placeholders keep the list at 16 rows. Numbers below 10 get two leading spaces, as in the
    // table: "  6: -", then "10: -".
    for (int i = 6; i < 16; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, i < 10 ? "  %d: -" : "%d: -", i);
        items.emplace_back(text);
    }
    return items;
}
