/*
 * Turns text into doubles, ints and unsigned values, and doubles back into text. The floating
 * point readers meet in ParseNumber for a string_view, which cuts out the numeric prefix with
 * DecimalPrefix and hands only that piece to strtod_l. ParseInteger adds rounding and clamping to
 * that result, and IsNumberText runs the same prefix scan, so its verdict matches what ParseNumber
 * consumes. The unsigned readers use their own integer scan and never pass through a double.
 * Writing goes through FormatFixed, after which FormatNumber trims or pads the zeros. The only
 * shared state is a constant power table and a locale object created on first use.
 */
#include "velquin/texts/NumberHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace {

// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Comparing plain chars keeps the test independent of the locale and valid for bytes above 127,
// which may be negative as char.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit's value in base 10 or 16, or -1.
int DigitValue(char c, int base) {
    if (IsDigit(c)) return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// The longest prefix from i that forms a decimal number (sign, digits, point,
// exponent); empty when there is none.
std::string DecimalPrefix(std::string_view text, std::size_t i) {
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t intStart = i;
    i = SkipDigits(text, i);
    std::size_t mantissaDigits = i - intStart;
    // The point is consumed even when no digit follows, so "5." and ".5" both count as numbers.
    // Digits on both sides add up in mantissaDigits, and a lone "." or "-" leaves it at 0 and is
    // rejected below.
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = i + 1;
        const std::size_t fracEnd = SkipDigits(text, fracStart);
        mantissaDigits += fracEnd - fracStart;
        i = fracEnd;
    }
    if (mantissaDigits == 0) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        const std::size_t expEnd = SkipDigits(text, e);
        // The exponent is taken only if it has at least one digit. For "2e+" the index stays on
        // the 'e', so the prefix is "2" and the rest counts as trailing text.
        if (expEnd > e) i = expEnd;
    }
    return std::string(text.substr(start, i - start));
}

locale_t CLocale() {
    // Created once, on the first call, and kept for the life of the process, so callers must not
    // free it. strtod_l takes its decimal point from this object and not from the process locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The "%u"/"%x" scan with the range clamped instead of wrapped.
unsigned ScanUnsigned(std::string_view text, int base) {
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows it: "0x1F" gives 31, while a
    // bare "0x" is read as the digit 0 and stops at the 'x'. The size test has to come first
    // because three characters are looked at.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2], 16) >= 0)
        i += 2;
    unsigned long long value = 0;
    bool any = false;
    for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i) {
        const int digit = DigitValue(text[i], base);
        any = true;
        // Capping at one above the largest unsigned on each step keeps the product within unsigned
        // long long however many digits follow. With a 32-bit unsigned, "4294967296" stops at that
        // cap and is returned as 4294967295.
        value = std::min<unsigned long long>(value * base + digit, std::numeric_limits<unsigned>::max() + 1ULL);
    }
    if (!any || (negative && value != 0)) return 0;
    return static_cast<unsigned>(std::min<unsigned long long>(value, std::numeric_limits<unsigned>::max()));
}

// Each entry is exactly representable as a double, so scaling by it adds no error from a computed
// power. RoundDigits uses the digit count as the index; its upper limit of 17 must change together
// with the table size.
constexpr double kPowersOfTen[18] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                     1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
constexpr int kMaxDecimals = 60;

std::string FormatFixed(double value, int decimals) {
    // Room for the 309 integer digits of the largest double, sign, point and decimals.
    char buffer[320 + kMaxDecimals];
    // to_chars ignores the locale and writes no terminating zero, so the string is built from the
    // returned end pointer. The buffer fits the worst case: 1 sign, 309 integer digits, 1 point
    // and 60 decimals make 371 characters, provided that decimals stays within kMaxDecimals.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

}  // namespace

double ParseNumber(std::string_view text) {
    if (text.empty()) return 0.0;
    std::string copy(text);
    // Only the first comma is replaced, so there is no support for grouping: "1,234,5" becomes
    // "1.234,5" and yields 1.234.
    if (const auto comma = copy.find(','); comma != std::string::npos) copy[comma] = '.';
    const std::string prefix = DecimalPrefix(copy, SkipBlanks(copy, 0));
    if (prefix.empty()) return 0.0;
    double value = strtod_l(prefix.c_str(), nullptr, CLocale());
    // strtod_l reports overflow as infinity. Replacing it here keeps the result finite for the
    // callers, so "-1e999" gives the most negative double.
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

int ParseInteger(std::string_view text) {
    // Rounding and clamping happen while the value is still a double, because converting a double
    // outside the int range is undefined. Halves go upwards, so "2.5" gives 3 and "-2.5" gives -2.
    const double rounded = RoundDigits(ParseNumber(text), 0);
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

bool IsNumberText(std::string_view text) {
    std::string copy(text);
    if (const auto comma = copy.find(','); comma != std::string::npos) copy[comma] = '.';
    const std::size_t start = SkipBlanks(copy, 0);
    if (start == copy.size()) return true;
    // The prefix begins exactly at start, so its length gives the position after the number. For
    // "12 mm" end is 2, the blank is skipped to 3, and the remaining "mm" makes the answer false;
    // "3,5 " is accepted.
    const std::size_t end = start + DecimalPrefix(copy, start).size();
    return end > start && SkipBlanks(copy, end) == copy.size();
}

namespace {

void CommaToPoint(char* text) {
    if (char* comma = std::strchr(text, ',')) *comma = '.';
}

}  // namespace

double ParseNumber(char* text) {
    if (!text) return 0.0;
    CommaToPoint(text);
    // The explicit string_view selects the reading overload. Passing the char pointer itself would
    // choose this function again and recurse without end.
    return ParseNumber(std::string_view(text));
}

int ParseInteger(char* text) {
    if (!text) return 0;
    CommaToPoint(text);
    return ParseInteger(std::string_view(text));
}

// The null test must precede the conversion, since building a string_view from a null pointer is
// undefined.
double ParseNumber(const char* text) { return text ? ParseNumber(std::string_view(text)) : 0.0; }

int ParseInteger(const char* text) { return text ? ParseInteger(std::string_view(text)) : 0; }

unsigned ParseUnsigned(std::string_view text) { return ScanUnsigned(text, 10); }

unsigned ParseHex(std::string_view text) { return ScanUnsigned(text, 16); }

double RoundDigits(double value, int digits) {
    if (digits < 0) digits = 0;
    if (digits > 17) return value;
    const double p = kPowersOfTen[digits];
    // Adding 0.5 before floor sends halves towards positive infinity for both signs: with 1 digit,
    // 1.25 becomes 1.3 and -1.25 becomes -1.2.
    return std::floor(value * p + 0.5) / p;
}

std::string FormatNumber(double value, int decimals, int minDecimals) {
    // The sign of decimals is dropped before the cap, so -3 and 3 give the same text. The
    // comparisons with minDecimals below use this capped count.
    const int n = std::min(std::abs(decimals), kMaxDecimals);
    std::string text = FormatFixed(value, n);
    const auto point = text.find('.');
    // Trimming needs a point to stop at. Without one, as with 0 decimals or the texts for infinity
    // and NaN, the text goes back unchanged, and a negative minDecimals keeps all the zeros.
    if (n == 0 || minDecimals < 0 || minDecimals >= n || point == std::string::npos) return text;
    // Cut and padded in one step each: settings files write hundreds of numbers.
    text.resize(text.find_last_not_of('0') + 1);  // the point stops it
    if (minDecimals == 0) {
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // Taking the larger size means that this step can only add zeros, never cut digits. With 2.5,
    // 4 decimals and a minimum of 2, "2.5000" is cut to "2.5" and padded to "2.50"; 2.125 with a
    // minimum of 1 keeps its three decimals.
    text.resize(std::max(text.size(), point + 1 + static_cast<std::size_t>(minDecimals)), '0');
    return text;
}
