/*
 * Functions in pairs turn velocities and accelerations from controller terms into program terms
 * and back, each pair undoing the other apart from rounding. They share no state. Gear or pitch
 * serves as a divisor wherever it takes part, so callers must pass nonzero values for converted
 * units.
 */
#include "velquin/settings/UnitConversion.h"

namespace {
constexpr int kDegrees = 3;
constexpr int kRevolutions = 4;
constexpr int kUnconverted = 9;
}  // namespace

double VelocityFromController(double v, int unitCode, double gear, double pitch) {
    if (unitCode == kUnconverted) return v;
    // With v 10, gear 2, pitch 4 and degrees, 10 * 4 / 2 gives 20, returned as 7200.
    const double value = v * pitch / gear;
    return unitCode == kDegrees ? value * 360 : value;
}

double VelocityToController(double v, int unitCode, double gear, double pitch) {
    if (unitCode == kUnconverted) return v;
    const double value = v * gear / pitch;
    return unitCode == kDegrees ? value / 360 : value;
}

double AccelFromController(double v, int unitCode, double gear, double pitch) {
    if (unitCode == kDegrees) return v * gear * 360000 / pitch;
    if (unitCode == kRevolutions) return v * gear * 1000 / pitch;
    return v;
}

double AccelToController(double v, int unitCode, double gear, double pitch) {
    if (unitCode == kDegrees) return v * pitch * 0.001 / (gear * 360);
    if (unitCode == kRevolutions) return v * pitch * 0.001 / gear;
    return v;
}

double SecVelFromController(double v, int unitCode) { return unitCode == kDegrees ? v * 360 : v; }

double SecVelToController(double v, int unitCode) { return unitCode == kDegrees ? v / 360 : v; }
