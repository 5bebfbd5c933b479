/*
 * Converts raw hand-wheel and key-level numbers into a percentage, a bar colour and a key name,
 * each from its arguments alone and without kept state.
 */
#include "velquin/setup/hdidevices/HdiDeviceValues.h"

#include "win32/Windows.h"

#include <cmath>
#include <cstdlib>

std::optional<int> HdiAmplitude(int s, int c, int offsetS, int offsetC) {
    const int m = std::max(std::abs(offsetS), std::abs(offsetC));
    if (m >= 512) return std::nullopt;
    // For S 300, C 400 and offsets 12 and -12 this is 500 * 100 / (512 - 12) = 100; fractions are
    // cut off. Squaring in double avoids integer overflow.
    const double amplitude = std::sqrt(static_cast<double>(s) * s + static_cast<double>(c) * c) * 100.0 / (512 - m);
    return static_cast<int>(amplitude);
}

COLORREF HdiAmplitudeColor(int amplitude) {
    if (amplitude >= 40 && amplitude <= 85) return RGB(96, 220, 96);
    if ((amplitude >= 30 && amplitude <= 39) || (amplitude >= 86 && amplitude <= 95)) return RGB(220, 220, 96);
    return RGB(220, 96, 96);
}

std::string HdiKeyText(unsigned level, int controllerType) {
    struct Range {
        unsigned low;
        unsigned high;
        const char* text;
    };
    static constexpr Range kWithBits[] = {{750, 870, "XY"}, {635, 725, "Z"}, {475, 550, "F1"}};
    static constexpr Range kOthers[] = {{788, 850, "XY"}, {652, 714, "Z"}, {481, 543, "F1"}};
    // Both bits must be set; 0x4000 alone selects kOthers.
    const bool bits = (controllerType & 0x5000) == 0x5000;
    for (const Range& range : bits ? kWithBits : kOthers)
        if (level >= range.low && level <= range.high) return range.text;
    return {};
}
