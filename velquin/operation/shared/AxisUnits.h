#pragma once
// An axis's display unit as the operation pages show it: its name in the current
// language and the decimals the controller shows it with.

#include <string>

// The unit code of degrees (a rotary axis).
inline constexpr int kDegreeUnit = 3;

// The display unit's name in the current language; empty for a code outside the table.
std::string UnitNameOf(int unitCode);
// The decimals the controller shows for a unit code; 0 outside the table.
int UnitDecimalsOfCode(int unitCode);
