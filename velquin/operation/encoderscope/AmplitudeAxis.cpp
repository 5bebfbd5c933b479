/*
 * Keeps the range and scale of a growing horizontal axis and formats its labels and colours.
 * Autoscale widens the range and refreshes the scale; Step depends on that range and PixelStep on
 * both, so grid values should be read after Autoscale.
 */
#include "velquin/operation/encoderscope/AmplitudeAxis.h"

#include "velquin/settings/TransferExchange.h"
#include "win32/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int AmplitudeAxis::Step() const {
    struct Band {
        long range;
        int step;
    };
    static constexpr Band kSteps[] = {{200, 10},    {400, 20},     {1000, 50},      {2000, 100},    {4000, 200},
                                      {10000, 500}, {20000, 1000}, {200000, 10000}, {400000, 20000}};
    const long range = static_cast<long>(m_max) - m_min;
    // The first band that holds the range wins: 100 gives 10, 250 gives 20, and above 400000 the
    // step is 50000.
    for (const Band& band : kSteps)
        if (range <= band.range) return band.step;
    return 50000;
}

bool AmplitudeAxis::Autoscale(double x, int width) {
    const int step = Step();
    bool changed = false;
    // Values beyond the int range cannot be shown; they leave the axis as it is.
    if (std::isfinite(x) && std::fabs(x) < 1e9) {
        if (x >= m_min && x > m_max) {
            // Rounds up to whole steps: x = 101 on 0..100 with step 10 gives a maximum of 110.
            m_max += static_cast<int>(std::ceil((x - m_max) / step)) * step;
            changed = true;
        } else if (x < m_min) {
            m_min -= static_cast<int>(std::ceil((m_min - x) / step)) * step;
            changed = true;
        }
    }
    // The range only ever widens from 0..100, so the divisor is never zero.
    m_scale = static_cast<double>(width) / (m_max - m_min);
    return changed;
}

int AmplitudeAxis::PixelStep() const { return std::max(1, static_cast<int>(Step() * m_scale)); }

std::string AxisLabel(int value) {
    if (std::abs(value) < 1000) return Format("%d", value);
    return Format("%gk", value / 1000.0);
}

unsigned long AmplitudeBarColor(int percent) {
    if (percent >= 40 && percent <= 85) return RGB(96, 220, 96);
    if ((percent >= 30 && percent <= 39) || (percent >= 86 && percent <= 95)) return RGB(220, 220, 96);
    return RGB(220, 96, 96);
}
