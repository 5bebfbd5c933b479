#pragma once
// The trigger mode numbers and what they mean, without a window: one table read
// both ways, from the page's radios and boxes to a mode and from a typed mode to
// the radios, boxes and pictures.

#include <optional>

// The start events, in the order of the page's radios.
enum class TriggerStart { FromStart, HalfDistance, Periodic, Forced, PositionReached };

struct TriggerModeInfo {
    int mode;
    TriggerStart start;
    bool high;      // active high, else active low
    bool positive;  // triggers in the positive direction
    bool negative;  // ... in the negative direction
    int picture;    // the mode's bitmap
    int polarity;   // the polarity's bitmap
};

// The mode the controls describe; nullopt when they describe none (no start event,
// or a position-bound event with neither direction).
std::optional<int> BuildTriggerMode(std::optional<TriggerStart> start, bool high, bool positive, bool negative);

// A mode of the table; nullopt for an unknown number.
std::optional<TriggerModeInfo> FindTriggerMode(int mode);

// Modes that fire on demand: only they may be forced from the page.
bool TriggerModeIsForced(int mode);
