#pragma once
// The settings transfer's exchanges with the controller (through the one
// controller link) and the small text helpers its commands and replies need.

#include <optional>
#include <string>

// Commands name an axis (0..3) by its lower-case letter.
inline char AxisCommandLetter(int axis) { return "xyza"[axis]; }

// printf into a string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A query with the read flag: the library's result (0: reply holds the reply,
// cut to replyLength - 1 characters). Without a link: -1. After a failure the reply
// is empty, so a caller that reads only the reply may drop the result.
[[nodiscard]] int Query(const std::string& command, int replyLength, int timeoutMs, std::string& reply);
// A setting without reply: the library's result.
[[nodiscard]] int SendCommand(const std::string& command, int timeoutMs);

// What sscanf with conversions "%d" (or "%lf") separated by blanks returns for
// the reply: the number of values read, -1 for a reply without any character.
// values must hold conversions entries (1 to 4).
int ScanInts(const std::string& reply, int conversions, int* values);
int ScanReals(const std::string& reply, int conversions, double* values);

// Trailing '0' characters removed, then one trailing '.'.
std::string TrimZeros(std::string text);

// Character k is '1' when bit k of value is set, else '0'.
std::string BitString(int value, int length);
// The first length characters as bits (character k -> bit k); empty when one of
// them is not '0' or '1' (or the text is shorter).
std::optional<int> ParseBitString(const std::string& text, int length);

// "!save\r": the controller stores its settings. The reply (empty when none came)
// goes into the main window's status field. Returns the library's result, so a
// save that got no answer is a failure.
int SaveInController(int replyLength);

// Entry of a UI text table (count entries per language) in the current
// language, English for an unknown one.
const char* UiText(const char* const* table, int count, int entry);
