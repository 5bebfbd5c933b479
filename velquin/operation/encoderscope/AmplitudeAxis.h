#pragma once
// The horizontal axis of the amplitude window's history: it starts at 0..100 and
// grows by whole steps when a point falls outside, the step chosen by the range.

#include <string>

class AmplitudeAxis {
public:
    [[nodiscard]] int Minimum() const { return m_min; }
    [[nodiscard]] int Maximum() const { return m_max; }
    [[nodiscard]] double Scale() const { return m_scale; }  // pixels per x unit

    // The grid step for the current range.
    [[nodiscard]] int Step() const;
    // Widens the axis until x lies on it and sets the scale for a plot of width
    // pixels; true when the axis changed.
    bool Autoscale(double x, int width);
    // The distance between grid lines in pixels: at least 1, so that the grid ends
    // however long the axis has grown.
    [[nodiscard]] int PixelStep() const;

private:
    int m_min = 0;
    int m_max = 100;
    double m_scale = 1.0;
};

// A grid label: "%d" below 1000, else in thousands ("1.5k", "12k").
std::string AxisLabel(int value);

// The window's colour for an amplitude in percent: 40 to 85 green, 30 to 39 and
// 86 to 95 yellow, anything else red.
unsigned long AmplitudeBarColor(int percent);
