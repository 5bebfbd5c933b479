#pragma once
// The parts of a Windows language identifier, as the installer computes them.

#include <cstdint>

namespace installer {

// value / 2^count rounded to the nearest whole number, halves to even.
std::int32_t ShiftRight(std::int32_t value, int count);
std::int32_t PrimaryLangId(std::int32_t languageId);  // the low 10 bits
std::int32_t SubLangId(std::int32_t languageId);      // languageId / 1024, rounded
std::int32_t LowWord(std::int32_t value);             // value AND &HFFFF

}  // namespace installer
