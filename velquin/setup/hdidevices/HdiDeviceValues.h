#pragma once
// What the HDI devices page computes from the hand wheel and key-level reports,
// free of any window.

#include "win32/Types.h"

#include <optional>
#include <string>

// The signal amplitude in percent of a hand wheel from its S and C signals and
// the larger magnitude of its two offsets; none when the offsets leave no range
// (a magnitude of 512 or more).
std::optional<int> HdiAmplitude(int s, int c, int offsetS, int offsetC);
// The bar colour of an amplitude: green for 40..85, yellow for 30..39 and 86..95,
// red below and above.
COLORREF HdiAmplitudeColor(int amplitude);
// The key that a key level stands for ("XY", "Z", "F1"), empty for none; the
// ranges depend on the controller type's bits 0x4000 and 0x1000.
std::string HdiKeyText(unsigned level, int controllerType);
