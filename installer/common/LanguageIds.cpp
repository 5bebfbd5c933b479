/*
 * Splits language identifiers with masks and a rounding division.
 */
#include "installer/common/LanguageIds.h"

#include <cmath>

namespace installer {

std::int32_t ShiftRight(std::int32_t value, int count) {
    // Rounding differs from a bit shift: 1536 / 1024 is 1.5 and gives 2, not 1.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(value) / std::ldexp(1.0, count)));
}

std::int32_t PrimaryLangId(std::int32_t languageId) { return languageId & 0x3FF; }

std::int32_t SubLangId(std::int32_t languageId) { return ShiftRight(languageId, 10); }

std::int32_t LowWord(std::int32_t value) { return value & 0xFFFF; }

}  // namespace installer
