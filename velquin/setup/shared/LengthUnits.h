#pragma once
// Length settings between display units (UI-free).

struct AxisSettings;

// Millimetres per one unit of code 0..9 for an axis with this pitch, gear and
// microstep resolution; 0 for a code outside 0..9. Microsteps, degrees and
// revolutions depend on the mechanics, so a zero gear or resolution gives a
// factor that is not finite.
double MillimetresPerUnit(int unitCode, double pitch, double gear, int uSteps);

// CalibOffset, RmOffset, TargetWindow and ControllerSteps of the record from one
// unit into the other. Nothing changes when the codes are equal or outside 0..9,
// or when the conversion factor is zero or not finite (a zero gear, pitch or
// resolution): keeping the values beats storing infinities.
void ConvertLengthUnits(AxisSettings& record, int fromUnit, int toUnit, int uSteps);
