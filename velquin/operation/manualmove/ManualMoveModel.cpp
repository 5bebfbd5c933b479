/*
 * Decides which axes are offered, how a move is split into calls and what typed text or switch
 * bits mean, without touching a window or the link. CurrentAxisOfferConditions is the one place
 * that reads the global settings and state; OfferAxes works from that copy alone, so its answer
 * depends only on what it is given. The mask built by CheckedAxisMask is what PlanMoves takes.
 */
#include "velquin/operation/manualmove/ManualMoveModel.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int kZAxis = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

AxisOfferConditions CurrentAxisOfferConditions(JoystickMode mode) {
    AxisOfferConditions c;
    c.AxisCount = ControllerState.AxisCount;
    c.ConfigZOnly = ControllerState.ConfigZOnly;
    c.Mode = mode;
    c.CurJoyKeys = ManualMoveSettings.CurJoyKeys;
    c.AnyKey = ManualMoveSettings.AnyKey;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        c.Ena[axis] = ManualMoveSettings.Ena[axis];
        c.Active[axis] = AxisSettingsTable[axis].Active;
        c.JoystickDir[axis] = AxisSettingsTable[axis].JoystickDir;
    }
    return c;
}

// JoystickDir 0 rules an axis out in Continuous only, but it then locks the axis's target edit
// too, as both edits share EditsEnabled. With ConfigZOnly set only Z can be usable, so Diagonals
// is false.
AxisOffer OfferAxes(const AxisOfferConditions& c) {
    AxisOffer offer;
    const bool continuous = c.Mode == JoystickMode::Continuous;
    // The keys driving the pad with AnyKey would type into the edits otherwise.
    const bool editsLocked = c.CurJoyKeys != 0 && c.AnyKey != 0;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const bool zOnlyAllows = axis == kZAxis || c.ConfigZOnly == 0;
        offer.Usable[axis] = c.AxisCount > axis && c.Ena[axis] != 0 && c.Active[axis] > 0 &&
                             !(continuous && c.JoystickDir[axis] == 0) && zOnlyAllows;
        offer.EditsEnabled[axis] = offer.Usable[axis] && !editsLocked;
    }
    offer.Diagonals = offer.Usable[0] && offer.Usable[1];
    return offer;
}

int CheckedAxisMask(int axisCount, const std::array<bool, kAxisCount>& checked) {
    int mask = 0;
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (axisCount > axis && checked[axis]) mask |= 1 << axis;
    return mask;
}

MovePlan PlanMoves(int mask) {
    MovePlan plan;
    switch (mask) {
        case 0x3: plan.CombinedAxisCount = 2; return plan;
        case 0x7: plan.CombinedAxisCount = 3; return plan;
        case 0xF: plan.CombinedAxisCount = 4; return plan;
        default: break;
    }
    // A mask such as 0x5 (X and Z) ends here and gives SingleAxes {0, 2}.
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (mask & (1 << axis)) plan.SingleAxes.push_back(axis);
    return plan;
}

std::optional<double> ParseTarget(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0.0;
    std::string number(text);
    // Only the first comma becomes a point: "1,5" reads as 1.5, while "1,234,5" becomes "1.234,5"
    // and is refused because parsing stops before its end.
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    // from_chars takes no '+'; a second sign after it is still refused.
    std::size_t start = number[0] == '+' && number.size() > 1 && number[1] != '-' ? 1 : 0;
    double value = 0.0;
    const char* first = number.data() + start;
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so isfinite has to refuse them; "1e999" already fails
    // with a range error.
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// With axisCount 3, bits 0x808 (both switches of A) become 0, while 0x404 (both of Z) stays.
int VisibleSwitchBits(int bits, int axisCount) {
    // Only Z and A have marks that may belong to a missing axis.
    for (int axis = kZAxis; axis < kAxisCount; ++axis)
        if (axisCount <= axis) bits &= ~((1 << axis) | (1 << (axis + 8)));
    return bits;
}
