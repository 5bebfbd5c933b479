/*
 * Chooses rounding and decimals by the size of a value, so small velocities keep about three
 * significant digits.
 */
#include "velquin/setup/axes/AxisDisplay.h"

#include "velquin/texts/NumberHelpers.h"

double RoundVelocityForDisplay(double velocity) {
    if (velocity >= 0.1) return RoundDigits(velocity, 3);
    // For example, 0.01234567 fails the first test, passes this one and becomes 0.0123.
    if (velocity >= 0.01) return RoundDigits(velocity, 4);
    if (velocity >= 0.001) return RoundDigits(velocity, 5);
    if (velocity >= 0.0001) return RoundDigits(velocity, 6);
    return velocity;
}

AccelFormat AccelDisplayFormat(double accel) {
    if (accel < 0.1) return {4, 2};
    if (accel >= 1000) return {0, -1};
    return {2, -1};
}

AccelFormat StopAccelDisplayFormat(double stopAccel) {
    if (stopAccel < 0.1) return {4, -1};
    if (stopAccel >= 1000) return {0, -1};
    return {2, -1};
}
