/*
 * Calculates the plot's sample period, time grid and label format from plain values; no state is
 * kept between calls.
 */
#include "velquin/operation/movescope/ScopePlot.h"

#include "velquin/settings/TransferExchange.h"

#include <algorithm>
#include <cmath>

int ScopeSamplePeriodMs(bool distanceMode, double value) {
    if (distanceMode) {
        if (value > 100) return 10;
        if (value > 50) return 5;
        if (value > 20) return 2;
        return 1;
    }
    // In double first: a huge time must not overflow the period.
    const double period = 1 + std::trunc(value * 1000 / 8192);
    // The negated test also catches NaN, which would pass a plain "less than 1".
    if (!(period >= 1)) return 1;
    return static_cast<int>(std::min(period, 100.0));
}

double ScopeTimeGridStep(double measuringTime) {
    // Zero or infinity would keep one of the loops below running for ever.
    if (!(measuringTime > 0) || !std::isfinite(measuringTime)) return 0;
    double c = measuringTime;
    int e = 0;
    while (c > 1) {
        c *= 0.1;
        ++e;
    }
    while (c < 1) {
        c *= 10;
        --e;
    }
    // 30 s leaves c = 3 and e = 1 and gives 50; 0.3 s leaves c = 3 and e = -1 and gives 0.5.
    const double unit = std::pow(10.0, e);
    if (c <= 2) return 2 * unit;
    if (c <= 5) return 5 * unit;
    return 10 * unit;
}

std::string ScopeValueLabelFormat(double step, double yMin) {
    int width = 3;
    int precision = 3;
    if (step < 0.0001) {
        width = precision = 5;
    } else if (step < 0.001) {
        width = precision = 4;
    } else if (step >= 100) {
        precision = 0;
    } else if (step >= 10) {
        precision = 1;
    } else if (step >= 1) {
        precision = 2;
    }
    // A step of 0.5 with yMin -1 gives the width 3 + 2 + 1 and so "%6.3lf".
    return Format("%%%d.%dlf", width + 2 + (yMin < 0 ? 1 : 0), precision);
}
