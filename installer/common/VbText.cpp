#include "installer/common/VbText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace installer {

namespace {

// ASCII letters in upper case, every other byte as it is. A table, so that a search
// through a text compares none of its characters to the alphabet's ends.
constexpr auto kUpper = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return table;
}();

char Upper(char c) { return kUpper[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string UCase(std::string_view text) {
    std::string out;
    AssignUCase(out, text);
    return out;
}

void AssignUCase(std::string& out, std::string_view text) {
    out.assign(text);
    // Eight bytes at a time: each of 'a' to 'z' loses its 0x20 bit. No sum carries into
    // the next byte, and bytes from 0x80 up are left out by their high bit.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t at = 0;
    for (; at + 8 <= out.size(); at += 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, out.data() + at, 8);
        const std::uint64_t low7 = bytes & ~kHigh;
        const std::uint64_t fromA = low7 + 0x1F1F1F1F1F1F1F1Full;  // high bit: at least 'a'
        const std::uint64_t pastZ = low7 + 0x0505050505050505ull;  // high bit: past 'z'
        bytes ^= (fromA & ~pastZ & ~bytes & kHigh) >> 2;
        std::memcpy(out.data() + at, &bytes, 8);
    }
    for (; at < out.size(); ++at) out[at] = Upper(out[at]);
}

std::string LCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::size_t FindInUpper(std::string_view text, std::string_view part, std::size_t from) {
    constexpr auto npos = std::string_view::npos;
    if (from > text.size()) return npos;
    if (part.empty()) return from;
    // A first character that upper-casing cannot make stands in text as it is: jump to it.
    const char first = part[0];
    const bool plainFirst = !(first >= 'A' && first <= 'Z');
    for (std::size_t at = from; at + part.size() <= text.size(); ++at) {
        if (plainFirst) {
            at = text.find(first, at);
            if (at == npos || at + part.size() > text.size()) return npos;
        }
        if (StandsInUpperAt(text, at, part)) return at;
    }
    return npos;
}

bool StandsInUpperAt(std::string_view text, std::size_t at, std::string_view part) {
    if (at > text.size() || text.size() - at < part.size()) return false;
    for (std::size_t i = 0; i < part.size(); ++i)
        if (Upper(text[at + i]) != part[i]) return false;
    return true;
}

namespace {

// Where UCase(a) and UCase(b) first differ, within the shorter of the two.
std::size_t MismatchInUpper(std::string_view a, std::string_view b) {
    const std::size_t length = std::min(a.size(), b.size());
    std::size_t at = 0;
    for (;;) {
        // Paths share long heads: equal bytes are skipped eight at a time.
        for (; at + 8 <= length; at += 8) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a.data() + at, 8);
            std::memcpy(&y, b.data() + at, 8);
            if (x != y) break;
        }
        while (at < length && a[at] == b[at]) ++at;
        if (at == length || Upper(a[at]) != Upper(b[at])) return at;
        ++at;
    }
}

}  // namespace

bool SameInUpper(std::string_view a, std::string_view b) {
    return a.size() == b.size() && MismatchInUpper(a, b) == a.size();
}

bool BeforeInUpper(std::string_view a, std::string_view b) {
    // As std::string compares: byte values without their sign, then the shorter first.
    const std::size_t at = MismatchInUpper(a, b);
    if (at == std::min(a.size(), b.size())) return a.size() < b.size();
    return static_cast<unsigned char>(Upper(a[at])) < static_cast<unsigned char>(Upper(b[at]));
}

bool StartsWith(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }

std::string After(std::string_view text, std::string_view key) {
    const auto at = text.find(key);
    if (at == std::string_view::npos) return {};
    return std::string(text.substr(at + key.size()));
}

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Radix prefixes read as Windows' numeric literals: up to four digits are a 16-bit
// value, up to eight a 32-bit one.
double RadixNumber(std::string_view digits, int radix) {
    std::uint64_t value = 0;
    int count = 0;
    for (char c : digits) {
        if (IsSkipped(c)) continue;
        const int d = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : (std::isalpha(static_cast<unsigned char>(c)) ? std::toupper(c) - 'A' + 10 : 99);
        if (d >= radix) break;
        value = (value * radix + d) & 0xFFFFFFFFull;
        ++count;
    }
    const int bits16 = radix == 16 ? 4 : 6;
    if (count <= bits16) return static_cast<double>(static_cast<std::int16_t>(value & 0xFFFF));
    return static_cast<double>(static_cast<std::int32_t>(value & 0xFFFFFFFF));
}

}  // namespace

double Val(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (!IsSkipped(c)) compact += c;
    const std::string upper = UCase(compact);
    if (StartsWith(upper, "&H")) return RadixNumber(std::string_view(upper).substr(2), 16);
    if (StartsWith(upper, "&O")) return RadixNumber(std::string_view(upper).substr(2), 8);

    std::size_t i = 0;
    std::string number;
    if (i < upper.size() && (upper[i] == '+' || upper[i] == '-')) number += upper[i++];
    bool digits = false;
    bool point = false;
    while (i < upper.size()) {
        const char c = upper[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
        ++i;
    }
    if (!digits) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < upper.size() && (upper[i] == 'E' || upper[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "E";
        if (j < upper.size() && (upper[j] == '+' || upper[j] == '-')) exponent += upper[j++];
        const std::size_t start = j;
        while (j < upper.size() && std::isdigit(static_cast<unsigned char>(upper[j]))) exponent += upper[j++];
        if (j > start) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

std::optional<std::int16_t> RoundToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<double> WholeNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return std::nullopt;
    const std::string upper = UCase(trimmed);
    if (StartsWith(upper, "&H") || StartsWith(upper, "&O")) {
        const int radix = upper[1] == 'H' ? 16 : 8;
        const std::string digits = upper.substr(2);
        if (digits.empty()) return std::nullopt;
        for (char c : digits) {
            const bool ok = radix == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
            if (!ok) return std::nullopt;
        }
        return RadixNumber(digits, radix);
    }
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    if (end == trimmed.c_str() || *end != '\0') return std::nullopt;
    // strtod also reads "inf", "nan" and hexadecimal floats, which are no numbers here.
    if (!std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' ||
                   c == 'E';
        }))
        return std::nullopt;
    return value;
}

}  // namespace installer
