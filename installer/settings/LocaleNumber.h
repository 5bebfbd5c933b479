#pragma once
// A locale text of the registry ("00000407") as the language fall-back reads it.

#include <cstdint>
#include <optional>
#include <string>

namespace installer {

// Hexadecimal digits of either case, blanks skipped, kept to 32 bits; none for any
// other character, for no digit at all and for the number 0.
std::optional<std::int32_t> LocaleNumber(const std::string& text);

}  // namespace installer
