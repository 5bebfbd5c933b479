#include "velquin/settings/IniTokenizer.h"

#include <algorithm>

namespace {

constexpr std::size_t kPieceLength = 255;
constexpr std::size_t kKeyPositions = 64;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace

std::vector<std::string_view> SplitIniPieces(std::string_view content) {
    std::vector<std::string_view> pieces;
    pieces.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    while (!content.empty()) {
        std::size_t length = content.substr(0, kPieceLength).find('\n');
        length = length == std::string_view::npos ? std::min(content.size(), kPieceLength) : length + 1;
        std::string_view piece = content.substr(0, length);
        pieces.push_back(piece.substr(0, piece.find('\0')));
        content.remove_prefix(length);
    }
    return pieces;
}

IniKeyValue SplitIniLine(std::string_view piece) {
    const std::string_view line = WithoutLeadingBlanks(piece);
    const auto equals = line.find('=');
    IniKeyValue result;
    const std::string_view keyPart = line.substr(0, std::min(equals, kKeyPositions));
    result.key.reserve(keyPart.size());
    for (const char c : keyPart)
        if (c != ' ' && !IsLineEnd(c)) result.key += c;
    if (equals == std::string_view::npos) return result;
    std::string_view rest = WithoutLeadingBlanks(line.substr(equals + 1));
    rest = rest.substr(0, rest.find('['));
    std::string value;
    value.reserve(rest.size());
    for (const char c : rest)
        if (!IsLineEnd(c)) value += c;
    result.value = WithoutLeadingBlanks(value);
    return result;
}
