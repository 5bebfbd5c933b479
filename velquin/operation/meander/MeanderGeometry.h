#pragma once
// The grid of a meander scan from the page's settings: which axis moves along the
// lines (fast) and which steps between them (slow), and the Z layers.

struct MeanderSettingsRecord;

struct MeanderGeometry {
    int fastAxis;  // 0 X, 1 Y
    int slowAxis;
    int fastCount;  // moves per line
    double fastLen;
    int slowCount;  // line changes; lines are 0..slowCount
    double slowLen;
    int layers;   // Z layer steps; 0 with fewer than three axes
    double lenZ;  // 0 when there are no layer steps
};

MeanderGeometry GeometryOf(const MeanderSettingsRecord& settings, int axisCount);
