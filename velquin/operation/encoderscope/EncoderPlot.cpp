/*
 * Turns raw sine and cosine counts into a place on the plot, using only the arguments given.
 * PlotSquareOf supplies the square and FullScale the range; PointOf then yields a clamped point,
 * which BandOf rates and ScreenPointOf turns into a pixel for DotAt. The same full scale has to go
 * through all these steps, or clamped points may leave the square.
 */
#include "velquin/operation/encoderscope/EncoderPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

PlotSquare PlotSquareOf(RECT group, const RECT& title, const RECT& page) {
    group.top = title.bottom;
    const int width = group.right - group.left;
    const int height = group.bottom - group.top;
    // A box that is too tall keeps its bottom, one that is too wide its left edge. A 200 x 240
    // area loses 40 at the top.
    if (height > width)
        group.top = group.bottom - width;
    else
        group.right = group.left + height;
    PlotSquare square;
    square.left = group.left - page.left;
    square.top = group.top - page.top;
    square.right = group.right - page.left - 1;
    square.bottom = group.bottom - page.top;
    square.cx = (square.left + square.right + 1) / 2;
    square.cy = (square.top + square.bottom + 1) / 2;
    square.hw = (square.right - square.left) / 2;
    square.hh = (square.bottom - square.top) / 2;
    return square;
}

int FullScale(bool corrected, int sineOffset, int cosineOffset) {
    if (!corrected) return kEncoderSignalFullScale;
    // Offsets count by magnitude: 500 and -1500 give 30000.
    const long larger = std::max(std::labs(sineOffset), std::labs(cosineOffset));
    return static_cast<int>(std::max(1L, kEncoderSignalFullScale - larger));
}

SignalPoint PointOf(int sine, int cosine, const SignalCorrection& c) {
    double x = cosine;
    // Negated because screen y grows downwards, so positive sine plots upwards.
    double y = -static_cast<double>(sine);
    if (c.corrected) {
        x = std::trunc((static_cast<double>(cosine) - c.cosineOffset) * c.cosineGain);
        y = -static_cast<double>(sine) - c.sineOffset;
    }
    const double fs = c.fullScale;
    // A non-finite gain leaves the point at the edge it points to, or the centre.
    if (std::isnan(x)) x = 0;
    // Clamping precedes the cast, since converting a double outside the int range is undefined.
    // Clamping would let NaN through, hence the test before it.
    return {static_cast<int>(std::clamp(x, -fs, fs)), static_cast<int>(std::clamp(y, -fs, fs))};
}

// Compares squared radii, which needs no root. The outer limits are tested first, and a point
// exactly on a limit gets the better band: (3000, 4000) at full scale 10000 has radius 5000 and is
// good.
int BandOf(SignalPoint p, int fullScale) {
    const auto radius = [&](double f) {
        const std::int64_t r = static_cast<std::int64_t>(fullScale * f);
        return r * r;
    };
    const std::int64_t r2 = std::int64_t{p.x} * p.x + std::int64_t{p.y} * p.y;
    if (r2 > radius(0.95)) return 2;
    if (r2 > radius(0.85)) return 1;
    if (r2 < radius(0.3)) return 2;
    if (r2 < radius(0.5)) return 1;
    return 0;
}

POINT ScreenPointOf(SignalPoint p, const PlotSquare& s, int fullScale) {
    // 15750 of 31500 with a half width of 99 gives 49.5, rounded to 50. A full scale of 0 is not
    // allowed.
    const long dx = std::lround(static_cast<double>(p.x) * s.hw / fullScale);
    const long dy = std::lround(static_cast<double>(p.y) * s.hh / fullScale);
    return POINT{s.cx + static_cast<int>(dx), s.cy + static_cast<int>(dy)};
}

// At a left edge of 0, pixel 0 gives -1..1, which is moved to 0..2.
RECT DotAt(POINT pixel, const PlotSquare& s) {
    RECT dot{pixel.x - 1, pixel.y - 1, pixel.x + 1, pixel.y + 1};
    const auto shift = [](LONG& low, LONG& high, int min, int max) {
        if (low < min) {
            high += min - low;
            low = min;
        }
        if (high > max) {
            low -= high - max;
            high = max;
        }
    };
    shift(dot.left, dot.right, s.left, s.right);
    shift(dot.top, dot.bottom, s.top, s.bottom);
    return dot;
}
