/*
 * Converts by way of millimetres: each unit code has a size in millimetres, and the ratio of two
 * sizes is the factor for the stored lengths.
 */
#include "velquin/setup/shared/LengthUnits.h"

#include "velquin/settings/AxisSettings.h"

#include <cmath>

// With pitch 5, gear 2 and 50000 microsteps, a revolution is 2.5 mm and a microstep 0.00005 mm.
double MillimetresPerUnit(int unitCode, double pitch, double gear, int uSteps) {
    switch (unitCode) {
        case 0: return pitch / gear / uSteps;
        case 1: return 0.001;
        case 2: return 1.0;
        case 3: return pitch / gear / 360.0;
        case 4: return pitch / gear;
        case 5: return 10.0;
        case 6: return 1000.0;
        case 7: return 25.4;
        case 8: return 0.0254;
        case 9: return 1.0;
        default: return 0.0;
    }
}

void ConvertLengthUnits(AxisSettings& record, int fromUnit, int toUnit, int uSteps) {
    if (fromUnit == toUnit || fromUnit < 0 || fromUnit >= kUnitCodeCount || toUnit < 0 || toUnit >= kUnitCodeCount)
        return;
    // From code 2 to code 1 the factor is 1.0 / 0.001 = 1000, so 0.5 becomes 500.
    const double factor = MillimetresPerUnit(fromUnit, record.Pitch, record.Gear, uSteps) /
                          MillimetresPerUnit(toUnit, record.Pitch, record.Gear, uSteps);
    // Tested before the loop, so either all four values change or none does.
    if (!std::isfinite(factor) || factor == 0.0) return;
    for (double* value : {&record.CalibOffset, &record.RmOffset, &record.TargetWindow, &record.ControllerSteps})
        *value *= factor;
}
