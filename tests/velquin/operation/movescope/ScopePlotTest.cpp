// The Scope page's numbers: sample periods, the time grid's step and the value
// labels' format.
#include "velquin/operation/movescope/ScopePlot.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks, table by table, the plain calculations behind the Scope plot: how often to sample, how
// far apart the time grid lines stand, and how value labels are printed.
TEST(ScopePlot, TheSamplePeriodFollowsDistanceOrTime) {
    struct Case {
        bool distance;
        double value;
        int period;
    };
    // In time mode 1000 and 1e300 both give 100, the longest period; zero, negative and NaN times
    // fall back to 1, so the period is never 0.
    const Case cases[] = {
        {true, 150, 10},     {true, 60, 5},
        {true, 30, 2},       {true, 20, 1},
        {false, 10, 2},      {false, 1000, 100},
        {false, 0, 1},       {false, -5, 1},
        {false, 1e300, 100}, {false, std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScopeSamplePeriodMs(c.distance, c.value), c.period) << c.distance << " " << c.value;
}

TEST(ScopePlot, TheTimeGridStepIsTwoFiveOrTenTimesAPowerOfTen) {
    // The step is larger than the time even at an exact power: 1 gives 2. Zero and negative times
    // give 0, no grid.
    const std::pair<double, double> cases[] = {{3.7, 5}, {12, 20}, {1, 2}, {0.3, 0.5}, {70, 100}, {0, 0}, {-1, 0}};
    for (const auto& [time, step] : cases) EXPECT_DOUBLE_EQ(ScopeTimeGridStep(time), step) << time;
}

TEST(ScopePlot, TheLabelFormatFollowsTheDivisionStep) {
    struct Case {
        double step;
        double yMin;
        const char* format;
    };
    // Smaller steps get more decimals; a negative lower limit widens the field by one for the
    // minus sign, so step 0.5 goes from 5 to 6.
    const Case cases[] = {
        {0.5, 0, "%5.3lf"},    {0.5, -1, "%6.3lf"}, {20, 0, "%5.1lf"}, {0.00005, 0, "%7.5lf"},
        {0.0005, 0, "%6.4lf"}, {150, 0, "%5.0lf"},  {2, 0, "%5.2lf"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScopeValueLabelFormat(c.step, c.yMin), c.format) << c.step;
}

}  // namespace
