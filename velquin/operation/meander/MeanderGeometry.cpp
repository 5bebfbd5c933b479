/*
 * Maps the page's X, Y and Z settings onto fast and slow axes and layers.
 */
#include "velquin/operation/meander/MeanderGeometry.h"

#include "velquin/settings/PageSettings.h"

MeanderGeometry GeometryOf(const MeanderSettingsRecord& s, int axisCount) {
    MeanderGeometry g{};
    const bool swap = s.SwapXY != 0;
    g.fastAxis = swap ? 1 : 0;
    g.slowAxis = swap ? 0 : 1;
    // With SwapXY set, CountX 5 and CountY 3 give fastCount 3 and slowCount 5.
    g.fastCount = swap ? s.CountY : s.CountX;
    g.fastLen = swap ? s.LenY : s.LenX;
    g.slowCount = swap ? s.CountX : s.CountY;
    g.slowLen = swap ? s.LenX : s.LenY;
    const bool withLayers = axisCount >= 3 && s.CountZ > 0;
    g.layers = withLayers ? s.CountZ : 0;
    g.lenZ = withLayers ? s.LenZ : 0.0;
    return g;
}
