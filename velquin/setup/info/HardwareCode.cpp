/*
 * Turns the text of a hardware code into a readable list. The number is parsed after a prefix of
 * four characters, then one table gives the encoder lines, bits 4 to 7 the axis count, and a
 * second table the remaining options. For 0x80121 that means 1Vss Encoder (bit 0), 2 Axes, Display
 * (bit 8) and ETS available (bit 19).
 */
#include "velquin/setup/info/HardwareCode.h"

#include <cctype>
#include <cstdint>

namespace {

struct OptionBit {
    int bit;
    const char* line;
};

// The axis count (bits 4 to 7) sits between the encoder and the display lines.
constexpr OptionBit kEncoderBits[] = {
    {0, "--> 1Vss Encoder\n"},
    {1, "--> MR Encoder\n"},
    {2, "--> TTL Encoder\n"},
    {3, "--> Universal Encoder\n"},
};
// Bit 14 has no line, nor have the bits above 19; if set, they are passed over silently.
constexpr OptionBit kOptionBits[] = {
    {8, "--> Display\n"},       {9, "--> Speedpoti\n"},    {10, "--> Hand Wheel\n"},    {11, "--> Snapshot\n"},
    {12, "--> TVR In\n"},       {13, "--> Trigger Out\n"}, {15, "--> TVR Out\n"},       {16, "--> Digital IO-1\n"},
    {17, "--> Digital IO-2\n"}, {18, "--> Trackball\n"},   {19, "--> ETS available\n"},
};

// Reads up to the first character that is no hexadecimal digit, so trailing text does no harm. A
// bare "0x" has no digits and gives nothing, which keeps it distinct from a real zero. Beyond
// eight digits the leading ones are shifted out.
std::optional<std::uint32_t> ParseHex(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        value = (value << 4) | static_cast<std::uint32_t>(digit);  // only the low bits matter
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

void AppendLines(std::string& message, std::uint32_t code, const auto& bits) {
    for (const OptionBit& option : bits)
        if (code & (std::uint32_t{1} << option.bit)) message += option.line;
}

}  // namespace

std::optional<std::string> DescribeHardwareCode(std::string_view fieldText) {
    // Needs the four prefix characters and at least one more, which also keeps substr within the
    // text.
    if (fieldText.size() < 5) return std::nullopt;
    const std::string_view code = fieldText.substr(4);
    const std::optional<std::uint32_t> value = ParseHex(code);
    if (!value) return std::nullopt;
    std::string message = "DET Configuration " + std::string(code) + " =\n\n";
    AppendLines(message, *value, kEncoderBits);
    message += "--> " + std::to_string((*value >> 4) & 0xF) + " Axes\n";
    AppendLines(message, *value, kOptionBits);
    return message;
}
