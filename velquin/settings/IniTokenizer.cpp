/*
 * Cuts raw file text into pieces and each piece into key and value. NextIniPiece shortens the
 * caller's view, so repeating it until that view is empty walks the whole text, and SplitIniLine
 * then takes one piece at a time.
 */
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

std::string_view NextIniPiece(std::string_view& rest) {
    std::size_t length = rest.substr(0, kPieceLength).find('\n');
    // A line of 300 characters, line feed included, comes as 255 and then 45.
    length = length == std::string_view::npos ? std::min(rest.size(), kPieceLength) : length + 1;
    const std::string_view piece = rest.substr(0, length);
    rest.remove_prefix(length);
    // Characters after a NUL are lost, because rest has already moved past the whole piece.
    return piece.substr(0, piece.find('\0'));
}

IniKeyValue SplitIniLine(std::string_view piece) {
    IniKeyValue line;
    SplitIniLine(piece, line);
    return line;
}

void SplitIniLine(std::string_view piece, IniKeyValue& result) {
    const std::string_view line = WithoutLeadingBlanks(piece);
    const auto equals = line.find('=');
    result.key.clear();
    result.value.clear();
    // Without '=', equals is npos, the largest size, so the limit of 64 applies. Blanks use up
    // positions although they are dropped.
    for (const char c : line.substr(0, std::min(equals, kKeyPositions)))
        if (c != ' ' && !IsLineEnd(c)) result.key += c;
    if (equals == std::string_view::npos) return;
    std::string_view rest = WithoutLeadingBlanks(line.substr(equals + 1));
    rest = rest.substr(0, rest.find('['));
    for (const char c : rest)
        if (!IsLineEnd(c) && (c != ' ' || !result.value.empty())) result.value += c;
}
