#pragma once
// The limit-switch pictures that the Limit switches and ETS pages show: one for a
// disabled switch and one per switch type, in the order of the switch lists.

inline constexpr int kSwitchDisabledBitmap = 201;
inline constexpr int kSwitchTypeBitmaps[] = {171, 173, 174, 175};  // PU NO low, PU NC high, PD NC low, PD NO high

void RegisterSwitchBitmaps();
