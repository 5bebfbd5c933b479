/*
 * Converts the learnt offset between raw controller steps and the µm text of the dialog, and
 * formats the CAL position.
 */
#include "velquin/operation/manualmove/CalLearnValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kMicronsPerRawStep = 500.0 / 65536.0;
// The inverse of kMicronsPerRawStep: 131.072 steps per µm.
constexpr double kRawStepsPerMicron = 65536.0 * 0.002;
constexpr double kRawMin = -32768.0;
constexpr double kRawMax = 32767.0;

std::string OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1lf", value);
    return text;
}

}  // namespace

std::string LearnedPositionText(int raw) { return OneDecimal(raw * kMicronsPerRawStep); }

std::optional<int> LearnedPositionRaw(const std::string& text) {
    std::string number = text;
    // strtod expects a point in the default "C" locale, and would stop at a comma.
    std::replace(number.begin(), number.end(), ',', '.');
    const double microns = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(microns)) return std::nullopt;
    // Limited before the conversion: a huge value has no int.
    return static_cast<int>(std::clamp(microns * kRawStepsPerMicron, kRawMin, kRawMax));
}

std::string CalPositionText(double mm) { return OneDecimal(mm * 1000.0); }
