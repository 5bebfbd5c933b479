/*
 * Converts between slider positions and percent, and turns output states into command texts ending
 * in CR.
 */
#include "velquin/operation/io1/Io1Commands.h"

#include <algorithm>
#include <cmath>

#include "velquin/settings/TransferExchange.h"

namespace {

constexpr double kAuxSingleOutputFirmware = 1.514;
constexpr double kLogFloor = 0.001;  // the logarithm's argument stays above it

}  // namespace

// Logarithmic 50 % gives (100 - 10^1) * 10 = 900. Values out of range may return -1 or 1001, just
// outside the slider.
int SliderPosition(double percent, bool logarithmic) {
    const double position = logarithmic ? (100.0 - std::pow(10.0, (100.0 - percent) * 0.02)) * 10.0 : percent * 10.0;
    // Clamped before the conversion: a typed 1e300 % is no int.
    if (!std::isfinite(position)) return 0;
    return static_cast<int>(std::clamp(position, -1.0, static_cast<double>(kSliderMax) + 1.0));
}

double SliderPercent(int position, bool logarithmic) {
    double value = position * 0.1;
    // Undoes the logarithmic scale: position 900 is 90, and 100 - 50 * log10(10) = 50 %. Position
    // 1000 would need log10(0), so it skips this and stays 100.
    if (logarithmic && 100.0 - value > kLogFloor) value = 100.0 - 50.0 * std::log10(100.0 - value);
    return std::min(value, 100.0);
}

// "101" with count 5 becomes "10100"; surplus characters are dropped, and a negative count gives
// an empty text.
std::string PaddedInputs(const std::string& reply, int count) {
    std::string inputs = reply.substr(0, static_cast<std::size_t>(std::max(count, 0)));
    inputs.resize(static_cast<std::size_t>(std::max(count, 0)), '0');
    return inputs;
}

std::optional<int> OutputBitsFromReply(const std::string& reply, int count) { return ParseBitString(reply, count); }

std::string DigitalOutputCommand(bool multiIo, int mask, int count) {
    return std::string(multiIo ? "!edigout " : "!digout ") + BitString(mask, count) + "\r";
}

std::string AuxOutputCommand(double firmware, int output, bool on, int mask) {
    // Older firmware gets only the mask, so the mask must already contain the change.
    if (firmware >= kAuxSingleOutputFirmware) return Format("!adigout %d %d\r", output, on ? 1 : 0);
    return "!adigout " + BitString(mask, 4) + "\r";
}

std::string AnalogOutputCommand(char kind, int output, double percent) {
    return Format("!anaout %c %d %.2lf\r", kind, output, percent);
}
