/*
 * Translates keys and typed speeds for the cursor joystick, keeping no state of its own. A
 * key-down is mapped to an arrow's control id and a key-up to a yes or no on releasing it. Typed
 * speeds are converted to controller units by JoystickSpeed, and SpeedCommand joins them into one
 * line using SpeedField for each axis it sends.
 */
#include "velquin/operation/manualmove/CursorJoystick.h"

#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/shared/AxisUnits.h"
#include "velquin/settings/UnitConversion.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/TransferExchange.h"

#include <cmath>

namespace {

struct KeyArrow {
    unsigned vk;
    int arrow;
};
// Several keys may share an arrow, as a cursor key and its numeric-pad digit do. The diagonals are
// reached only from the pad.
constexpr KeyArrow kKeys[] = {
    {0x21, IDC_MM_ARROW_Z_UP},    {0x22, IDC_MM_ARROW_Z_DOWN},    {0x25, IDC_MM_ARROW_LEFT},
    {0x64, IDC_MM_ARROW_LEFT},    {0x26, IDC_MM_ARROW_UP},        {0x68, IDC_MM_ARROW_UP},
    {0x27, IDC_MM_ARROW_RIGHT},   {0x66, IDC_MM_ARROW_RIGHT},     {0x28, IDC_MM_ARROW_DOWN},
    {0x62, IDC_MM_ARROW_DOWN},    {0x61, IDC_MM_ARROW_DOWN_LEFT}, {0x63, IDC_MM_ARROW_DOWN_RIGHT},
    {0x67, IDC_MM_ARROW_UP_LEFT}, {0x69, IDC_MM_ARROW_UP_RIGHT},
};
constexpr unsigned kNumPad1 = 0x61, kNumPad9 = 0x69, kRightKey = 0x27;
// The keys whose key-up always releases: Page Up, Page Down and the cursor keys.
constexpr unsigned kReleaseKeys[] = {0x21, 0x22, 0x25, 0x26, 0x27, 0x28};

}  // namespace

double JoystickSpeed(double typed, const AxisSettings& axis) {
    return VelocityToController(typed, axis.Dimension, axis.Gear, axis.Pitch);
}

std::string SpeedField(double value) {
    if (!std::isfinite(value)) return "0";
    // "12.500000000000" becomes "12.5". For 100 the stripping stops at the point, leaving "100.",
    // and the next step removes the point, so the zeros of the whole part survive.
    std::string text = Format("%.12lf", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
    return text.empty() || text == "-" ? "0" : text;
}

std::string SpeedCommand(const AxisValues& speeds, int axisCount, const std::array<bool, kAxisCount>& sends) {
    std::string command = "!speed";
    for (int axis = 0; axis < axisCount && axis < kAxisCount; ++axis)
        command += " " + (sends[axis] ? SpeedField(speeds[axis]) : std::string("0"));
    // "!speed" alone is six characters, so a longer text has at least one field. Speeds 1.5 and 2
    // with only the first axis sending give "!speed 1.5 0\r".
    return command.size() > 6 ? command + "\r" : std::string();
}

int ArrowForKey(unsigned vk, int anyKey) {
    // The table comes first, so anyKey matters only for keys not listed in it.
    for (const KeyArrow& key : kKeys)
        if (key.vk == vk) return key.arrow;
    switch (anyKey) {
        case -2: return IDC_MM_ARROW_DOWN;
        case -1: return IDC_MM_ARROW_LEFT;
        case 1: return IDC_MM_ARROW_RIGHT;
        case 2: return IDC_MM_ARROW_UP;
        default: return 0;
    }
}

bool KeyUpReleases(unsigned vk, int anyKey) {
    // Folding the pad digits into the Right key lets one entry of kReleaseKeys stand for all nine.
    if (vk >= kNumPad1 && vk <= kNumPad9) vk = kRightKey;
    for (unsigned key : kReleaseKeys)
        if (key == vk) return true;
    return anyKey != 0;
}
