#pragma once
// What the I/O 1 page computes without its window: the analog sliders' scale, the
// replies it reads and the commands it sends.

#include <optional>
#include <string>

// Analog output sliders: positions 0..1000 for 0..100 %.
inline constexpr int kSliderMax = 1000;

// The position for a value in percent: linear ten per percent; logarithmic
// (100 - 10^((100 - v) * 0.02)) * 10, so 100 % sits at 990. The fraction is cut off.
int SliderPosition(double percent, bool logarithmic);
// The value a position stands for, at most 100 %.
double SliderPercent(int position, bool logarithmic);

// The digital inputs of a reply, padded with '0' to count characters: the
// characters from the reply, '1' meaning on.
std::string PaddedInputs(const std::string& reply, int count);

// The output bits of a read-back reply: its first count characters, each '0' or
// '1' (character i is bit i); nothing when any other character stands there or the
// reply is shorter.
std::optional<int> OutputBitsFromReply(const std::string& reply, int count);

// "!digout " (or "!edigout " on the multi-I/O card) and one '0'/'1' per output.
std::string DigitalOutputCommand(bool multiIo, int mask, int count);
// One AUX output from firmware 1.514 ("!adigout n 0|1"), else all four ("!adigout 0101").
std::string AuxOutputCommand(double firmware, int output, bool on, int mask);
// "!anaout c n v" (current value) or "!anaout p n v" (preset), two decimals, the
// number in full however large.
std::string AnalogOutputCommand(char kind, int output, double percent);
