// libFuzzer target: the number helpers every reader of controller replies, files
// and fields uses. Input: any text. Checks: the reals are finite; ParseInteger is
// ParseNumber rounded half up and held to the int range; the buffer forms agree with
// the text forms and leave a point where the first comma was; and on a well-formed
// number made from the input (sign, digits, point or comma, digits, exponent) the
// parsers agree with the C library's strtod and strtoul.

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velquin/texts/NumberHelpers.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "number helpers: %s\n", what);
        std::abort();
    }
}

int RoundedHalfUp(double value) {
    const double rounded = std::floor(value + 0.5);
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

// "-123.45e-6" from the input's bytes: digits only from the bytes' values.
std::string WellFormedNumber(const std::uint8_t* data, std::size_t size, bool comma) {
    std::string text;
    std::size_t at = 0;
    const auto next = [&]() -> unsigned { return at < size ? data[at++] : 0u; };
    const unsigned shape = next();
    if (shape & 1) text += '-';
    const unsigned whole = 1 + next() % 12;
    for (unsigned i = 0; i < whole; ++i) text += static_cast<char>('0' + next() % 10);
    if (shape & 2) {
        text += comma ? ',' : '.';
        const unsigned fraction = 1 + next() % 12;
        for (unsigned i = 0; i < fraction; ++i) text += static_cast<char>('0' + next() % 10);
    }
    if (shape & 4) text += "e" + std::to_string(static_cast<int>(next() % 40) - 20);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double number = ParseNumber(std::string_view(text));
    Check(std::isfinite(number), "a number that is not finite");
    Check(ParseInteger(std::string_view(text)) == RoundedHalfUp(number), "ParseInteger is not ParseNumber rounded");

    std::string buffer = text;
    Check(ParseNumber(buffer.c_str()) == ParseNumber(std::string_view(text.c_str())), "the constant form differs");
    const double fromBuffer = ParseNumber(buffer.data());
    Check(fromBuffer == ParseNumber(std::string_view(text.c_str())), "the buffer form differs");
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos && comma < std::char_traits<char>::length(text.c_str()))
        Check(buffer[comma] == '.', "the buffer keeps its comma");
    (void)ParseUnsigned(text);
    (void)ParseHex(text);

    const std::string plain = WellFormedNumber(data, size, false);
    const double expected = std::strtod(plain.c_str(), nullptr);
    Check(ParseNumber(std::string_view(plain)) == expected, "a well-formed number read otherwise than strtod");
    Check(ParseNumber(std::string_view(WellFormedNumber(data, size, true))) == expected,
          "a decimal comma read otherwise than the point");
    if (plain.find_first_of("-.e") == std::string::npos) {
        if (plain.size() <= 9)
            Check(ParseUnsigned(plain) == std::strtoul(plain.c_str(), nullptr, 10), "ParseUnsigned differs");
        if (plain.size() <= 8)
            Check(ParseHex("0x" + plain) == std::strtoul(plain.c_str(), nullptr, 16), "ParseHex differs");
    }
    return 0;
}
