#pragma once
// The learnt CAL offset ("Cal Lrn Pos") between the controller's raw integer and
// the micrometres the Cal Learn dialog shows, and the CAL position's display.

#include <optional>
#include <string>

// The raw value in µm, "%.1lf" (raw x 500 / 65536).
std::string LearnedPositionText(int raw);

// The raw value of a typed µm text (a decimal comma accepted; no number: 0):
// µm x 65536 x 0.002, limited to the controller's -32768..32767, then truncated
// towards zero. nullopt for a text that is not a finite number ("nan", "inf").
std::optional<int> LearnedPositionRaw(const std::string& text);

// A CAL position the controller gives in mm, shown in µm: "%.1lf" of x 1000.
std::string CalPositionText(double mm);
