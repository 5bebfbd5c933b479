#pragma once
// The Manual Move page's cursor joystick without a window: the speeds it sends in
// Continuous mode, the speed command, and which arrow a key holds or releases.

#include "velquin/operation/manualmove/ManualMoveModel.h"

#include <string>

struct AxisSettings;

// A typed Continuous speed in the controller's units: x Gear / Pitch, and / 360
// for degrees (unit code 3); unit code 9 keeps the value as typed.
double JoystickSpeed(double typed, const AxisSettings& axis);

// One axis's field of the speed command: "%.12lf" without trailing '0's and then
// without one trailing '.'; a value that is not finite (a pitch of 0) is "0".
std::string SpeedField(double value);

// "!speed" with one field per axis up to axisCount: the speed where sends[axis],
// else "0"; ends with a carriage return. Empty when there is no axis.
std::string SpeedCommand(const AxisValues& speeds, int axisCount, const std::array<bool, kAxisCount>& sends);

// The arrow a key-down holds (its control id): the cursor and numeric-pad keys,
// Page Up/Down for Z, any other key by anyKey (-2 down, -1 left, 1 right, 2 up).
// 0: the key is not the joystick's.
int ArrowForKey(unsigned vk, int anyKey);

// Whether a key-up releases the held arrow: the keys that pick an arrow by
// themselves (numeric-pad digits count as Right), and any other key while anyKey
// is set.
bool KeyUpReleases(unsigned vk, int anyKey);
