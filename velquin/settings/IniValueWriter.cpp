#include "velquin/settings/IniValueWriter.h"

#include "velquin/texts/NumberHelpers.h"

#include <algorithm>

namespace {

// The readers take a line in pieces of 255 characters: a number beyond this,
// written whole, would come back cut short and so another number.
constexpr double kLargestWritten = 1e220;

}  // namespace

std::string FormatIniNumber(double value, IniNumberFormat format) {
    value = std::clamp(value, -kLargestWritten, kLargestWritten);
    return format == IniNumberFormat::Integer ? FormatNumber(value, 0, -1) : FormatNumber(value, 12, 0);
}

bool WriteIniLine(std::FILE* file, std::string_view line) {
    if (!file) return false;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputs("\r\n", file);
    return true;
}

bool WriteIniText(std::FILE* file, std::string_view key, std::string_view text) {
    if (!file) return false;
    std::fwrite(key.data(), 1, key.size(), file);
    std::fputc('=', file);
    return WriteIniLine(file, text);
}

bool WriteIniValue(std::FILE* file, std::string_view key, double value, IniNumberFormat format) {
    return WriteIniText(file, key, FormatIniNumber(value, format));
}

bool WriteIniChar(std::FILE* file, std::string_view key, char c) {
    return WriteIniText(file, key, c == '\0' ? std::string_view{} : std::string_view(&c, 1));
}
