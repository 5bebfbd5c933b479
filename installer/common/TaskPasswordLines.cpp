/*
 * Rewrites the password lines of a task item text through a caller's sealing function, finds the
 * sealed line again and converts between bytes and hex. Lines are cut at CR LF only, and the same
 * number of line breaks comes out as went in.
 */
#include "installer/common/TaskPasswordLines.h"

#include "installer/common/VbText.h"

namespace installer {

namespace {

// The colon is part of the constant: sealing writes it as it stands, and SealedTaskPassword adds
// ":" to a line's key before comparing.
constexpr const char* kProtectedKey = "PWPROTECTED:";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> TaskPasswordOfLine(const std::string& line) {
    const std::string trimmed = Trim(line);
    const std::size_t colon = trimmed.find(':');
    // The whole key must be PW, so a PWPROTECTED line is not taken for a password and a second
    // sealing pass leaves it alone.
    if (colon == std::string::npos || UCase(Trim(trimmed.substr(0, colon))) != "PW") return std::nullopt;
    std::string value = Trim(trimmed.substr(colon + 1));
    std::erase(value, '"');
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    return value;
}

bool SealTaskPasswordLines(std::string& text, const PasswordSealer& seal) {
    bool allSealed = true;
    std::string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (const auto password = TaskPasswordOfLine(line)) {
            const auto sealed = seal(*password);
            allSealed = allSealed && sealed.has_value();
            // The line is replaced even when sealing fails, so the clear password never stays in
            // the text.
            line = sealed ? kProtectedKey + *sealed : "";
        }
        result += line;
        if (end == std::string::npos) break;
        result += "\r\n";
        start = end + 2;
    }
    text = std::move(result);
    return allSealed;
}

std::optional<std::string> SealedTaskPassword(const std::string& text) {
    std::optional<std::string> sealed;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        const std::size_t colon = line.find(':');
        // The loop goes on after a match, so a later sealed line overrides an earlier one.
        if (colon != std::string::npos && UCase(Trim(line.substr(0, colon))) + ":" == kProtectedKey)
            sealed = Trim(line.substr(colon + 1));
        if (end == std::string::npos) return sealed;
        start = end + 2;
    }
}

std::string HexOfBytes(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Read as unsigned so that bytes from 128 up do not give a negative index: 0xAF picks digits
    // 10 and 15, "AF".
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::optional<std::string> BytesOfHex(const std::string& hex) {
    if (hex.size() % 2) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "4B" gives 4 * 16 + 11 = 75. Empty hex is valid and returns empty bytes, not none.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace installer
