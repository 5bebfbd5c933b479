#pragma once
// The page tree's slots that the program names; a page's entry says which slots
// show it, the tree layout which slots exist.

inline constexpr int kTreeSlotCount = 62;
inline constexpr int kManualMoveSlot = 1;
inline constexpr int kConnectSlot = 60;           // shown at start-up
inline constexpr int kFirstFunctionKeySlot = 43;  // "F-2"; the key number is slot - 41
inline constexpr int kLastFunctionKeySlot = 53;   // "F-12"
