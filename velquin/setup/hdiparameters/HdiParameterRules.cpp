/*
 * Pure functions that translate joystick and wheel settings to list positions and back, and work
 * out from controller type and firmware which controls apply. A setting is shown through one
 * mapping and stored through its counterpart. Values that neither side knows end at item 2, so a
 * JoystickDir of 7 is shown as item 2 and comes back as 2.
 */
#include "velquin/setup/hdiparameters/HdiParameterRules.h"

#include <cctype>

int DirectionIndex(int direction) {
    switch (direction) {
        case 0: return 0;
        case 1: return 1;
        case -1: return 3;
        case -2: return 4;
        default: return 2;
    }
}

int DirectionOfIndex(int index) {
    switch (index) {
        case 0: return 0;
        case 1: return 1;
        case 3: return -1;
        case 4: return -2;
        default: return 2;
    }
}

int ZwAxisIndex(char axis) {
    switch (std::tolower(static_cast<unsigned char>(axis))) {
        case 'x': return 0;
        case 'y': return 1;
        case 'a': return 3;
        default: return 2;
    }
}

char ZwAxisOfIndex(int index) {
    constexpr char kAxes[] = "xyza";
    return index >= 0 && index < 4 ? kAxes[index] : 'z';
}

HdiGates HdiGatesFor(int controllerType, double firmware, int extendedModeX) {
    // Type 1 fails all three tests, so changeAxis is the one gate it opens. A type with a bit of
    // 0x11000 also counts as full, and where compact is ORed in, the firmware no longer matters.
    const bool full = controllerType != 1;
    const bool compact = (controllerType & 0x11000) != 0;
    const bool noneOf11001 = (controllerType & 0x11001) == 0;
    HdiGates g{};
    g.curve = (full && firmware > 1.318) || compact;
    g.changeAxis = controllerType == 1 || firmware > 1.56996;
    g.joyVel = (full && extendedModeX != 0) || compact;
    g.keys = full && firmware > 1.354;
    // With firmware 1.35 this gate is open while keys is closed: the edits are disabled, yet their
    // contents are still stored.
    g.keysStored = full && firmware > 1.349;
    g.keyToggle = full && firmware >= 1.4591;
    g.led100 = noneOf11001 && firmware >= 1.571;
    g.hwFactorB = full && firmware >= 1.4291;
    g.factors = (full && firmware >= 1.147) || compact;
    g.hwFilter = (full && firmware >= 1.233) || compact;
    g.mirrors = noneOf11001 && firmware >= 1.43;
    g.hwToggle = full && firmware > 1.453;
    g.hwToggleStored = full && firmware >= 1.454;
    g.keyToggleStored = full && firmware >= 1.4591;
    g.led100Stored = full && firmware >= 1.571;
    g.travels = full && firmware > 1.373;
    g.zwAxis = full && firmware > 1.519;
    return g;
}
