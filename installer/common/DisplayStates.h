#pragma once
// The display facts the start checks read, and the elevation shield on a button.

#include <cstdint>

#include "win32/Types.h"

namespace installer {

struct DisplayStateValues {
    std::int16_t ThemeActive = 0;  // visual styles active (Windows 5.1 and later)
    std::int16_t DepPolicy = 2;    // 0 off or opt-in, 1 always on or opt-out, 2 unknown
    bool ClearTypeOn = false;      // font smoothing of the ClearType kind
};

extern DisplayStateValues DisplayStates;

void DetectThemeActive();
void DetectDepPolicy();
void DetectClearType();

// Shows the elevation shield on the button.
void SetShieldIcon(HWND button);

}  // namespace installer
