#pragma once
// What the Info read and the HDI poll share about the hand-input device: the
// device number of older firmware's identification level, and its name.

#include <string>

// The device number 0..16 of the identification level v (0..1023): 0 below 32,
// then one number per 64 steps, at most 16.
int QuantiseHdiLevel(int level);

// The device's name in the current language (Windows-1252), followed by the wheel
// text when wheel is set; empty for a number outside 0..17.
std::string HdiDeviceText(int device, bool wheel);
