#pragma once
// The text rules the installer's modules share: blank-only trimming, upper-casing
// for searches, and the number readers that the setup definition's values go through.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

std::string Trim(std::string_view text);                    // blanks only, both ends
std::string UCase(std::string_view text);                   // ASCII letters
void AssignUCase(std::string& out, std::string_view text);  // UCase into a kept buffer
std::string LCase(std::string_view text);
bool Holds(std::string_view text, std::string_view part);
// Where part stands in UCase(text) from position from (npos: nowhere), without the copy.
std::size_t FindInUpper(std::string_view text, std::string_view part, std::size_t from = 0);
// Whether part stands in UCase(text) at position at, without the copy.
bool StandsInUpperAt(std::string_view text, std::size_t at, std::string_view part);
// Whether UCase(a) == UCase(b), without the copies.
bool SameInUpper(std::string_view a, std::string_view b);
// Whether UCase(a) < UCase(b), without the copies.
bool BeforeInUpper(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view part);
// The text after the first occurrence of key ("" when key is absent).
std::string After(std::string_view text, std::string_view key);

// The leading-number rule: blanks, tabs and line feeds are skipped anywhere; the
// longest leading decimal number (sign, digits, one point, exponent) is taken, "&H"
// and "&O" give hexadecimal and octal; no number gives 0.
double Val(std::string_view text);

// Rounded half to even into a signed 16-bit integer; nothing when out of range.
std::optional<std::int16_t> RoundToInt16(double value);

// The whole text as one number (blanks around it allowed); nothing when any part of
// it is not a number or it is empty.
std::optional<double> WholeNumber(std::string_view text);

}  // namespace installer
