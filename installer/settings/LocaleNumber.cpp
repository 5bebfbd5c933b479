/*
 * Reads hexadecimal text digit by digit into an unsigned number and returns it as a signed one;
 * "00000407" gives 1031.
 */
#include "installer/settings/LocaleNumber.h"

namespace installer {

std::optional<std::int32_t> LocaleNumber(const std::string& text) {
    std::uint32_t value = 0;
    bool digits = false;
    for (const char c : text) {
        if (c == ' ') continue;
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        // Unsigned arithmetic wraps, so of more than eight digits only the last eight count;
        // "80000000" comes out negative.
        value = value * 16 + static_cast<std::uint32_t>(digit);
        digits = true;
    }
    if (!digits || value == 0) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace installer
