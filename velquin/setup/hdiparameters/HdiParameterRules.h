#pragma once
// The HDI parameters' list mappings and firmware gates, free of any window.

// JoystickDir to its list index: 0, 1, 2, -1, -2 are items 0..4; anything else item 2.
int DirectionIndex(int direction);
// A list index back to JoystickDir: 0, 1, -1, -2 for items 0, 1, 3, 4; 2 for item 2 or none.
int DirectionOfIndex(int index);

// ZwAxis to its list index: X 0, Y 1, A 3 (either case), anything else 2 (Z).
int ZwAxisIndex(char axis);
// A list index back to ZwAxis in lower case; 'z' for none.
char ZwAxisOfIndex(int index);

// Which controls are usable and which values are stored, by controller type and
// firmware (and Extended mode of X, KeyMode).
struct HdiGates {
    bool curve;       // JoyCurve lists (shown and stored)
    bool changeAxis;  // X/Y exchange box
    bool joyVel;      // joystick velocities (shown and stored)
    bool keys;        // key mode and key speeds, shown
    bool keysStored;  // stored (a lower threshold)
    bool keyToggle;   // "Toggle Mode" box, shown (also needs KeyMode != 0)
    bool led100;      // "LED100" box
    bool hwFactorB;   // Factor B edits, shown
    bool factors;     // Factor, Factor B (stored) and trackball factors
    bool hwFilter;    // noise filter box
    bool mirrors;     // the travel mirrors
    bool hwToggle;    // coaxial drive toggle box, shown
    bool hwToggleStored;
    bool keyToggleStored;
    bool led100Stored;
    bool travels;  // multi-function wheel travels (shown and stored)
    bool zwAxis;   // multi-function wheel axis list
};
HdiGates HdiGatesFor(int controllerType, double firmware, int extendedModeX);
