/*
 * Converts between the record's fields and what the page shows, without touching any window. One
 * table serves both directions of the switch lists, so a stored selection reads back as the same
 * item.
 */
#include "velquin/setup/limitswitch/LimitSwitchValues.h"

#include <algorithm>
#include <cmath>

namespace {

struct SwitchKind {
    int type;
    int polarity;
};
// Position plus one is the list index: type 0 with polarity 0 is item 3.
constexpr SwitchKind kItems[] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};  // items 1..4
constexpr int kDegrees = 3;

}  // namespace

int SwitchListIndex(int active, int type, int polarity) {
    if (active == 0) return 0;
    for (int i = 0; i < 4; ++i)
        if (kItems[i].type == type && kItems[i].polarity == polarity) return i + 1;
    return -1;
}

void StoreSwitchListIndex(int index, int& active, int& type, int& polarity) {
    if (index == 0) {
        active = 0;
    } else if (index >= 1 && index <= 4) {
        active = 1;
        type = kItems[index - 1].type;
        polarity = kItems[index - 1].polarity;
    }
}

int OffsetDecimals(double value, int unitDecimals) {
    if (value == 0) return unitDecimals;
    if (value < 0.0001) return std::max(unitDecimals, 6);
    if (value < 0.001) return std::max(unitDecimals, 5);
    if (value < 0.01) return std::max(unitDecimals, 4);
    if (value < 0.1) return std::max(unitDecimals, 3);
    return unitDecimals;
}

double RelieveFactor(double pitch, double gear, int unitCode) {
    if (pitch < 0.000001 || gear < 0.000001) return 0.0;
    // Pitch 2 and Gear 4 give 0.005, or 1.8 for degrees.
    const double factor = pitch * (unitCode == kDegrees ? 3.6 : 0.01) / gear;
    return std::isfinite(factor) ? factor : 0.0;
}
