#pragma once
// The Scope page's numbers, apart from the window: the sample period of a
// measurement, the time grid's step and the value labels' format.

#include <string>

// The sample period in ms: distance mode by the distance (10 above 100, 5 above 50,
// 2 above 20, else 1); time mode the time spread over 8192 samples, 1 to 100.
int ScopeSamplePeriodMs(bool distanceMode, double value);

// The rounded measuring time that sets the time grid (2, 5 or 10 times a power of
// ten); 0 for a time that is not positive.
double ScopeTimeGridStep(double measuringTime);

// The printf format of the value labels for a division step s ("%5.3lf"); one
// place wider when the axis starts below zero.
std::string ScopeValueLabelFormat(double step, double yMin);
