#pragma once
// What the Info read and the HDI poll share about the hand-input device: the
// device number of older firmware's identification level, and its name.

#include "mfc/Afx.h"

#include <string>

class CFenloThread;

// The device number 0..16 of the identification level v (0..1023): 0 below 32,
// then one number per 64 steps, at most 16.
int QuantiseHdiLevel(int level);

// The device's name in the current language (Windows-1252), followed by the wheel
// text when wheel is set; empty for a number outside 0..17.
std::string HdiDeviceText(int device, bool wheel);

// Names the hand-input device in target and returns its number; 16 when a read
// failed (the Info fields are then cleared) or the thread must stop.
int ReadHdiType(const CFenloThread& worker, HWND target);
