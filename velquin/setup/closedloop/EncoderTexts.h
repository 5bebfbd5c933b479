#pragma once
// What the Closed loop page shows of encoder values (UI-free).

#include <array>
#include <string>

// The three items of an encoder type list: with the universal option from firmware
// 1.587 "MR analog" / "1Vpp analog", else "Analog SIN/COS" and no 1Vpp; an
// unconfigured interface is named so.
std::array<std::string, 3> EncoderTypeItems(int universalOption, int encoderConfig, double firmware);

// Decimals of a target window: the unit's, raised for small positive values
// (below 0.000001: 11, 0.00001: 10 ... below 1: 5) unless the unit has none.
int TargetWindowDecimals(double value, int unitDecimals);
