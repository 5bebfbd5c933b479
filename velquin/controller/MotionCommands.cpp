/*
 * Splits a command text into lines and looks for a motion keyword behind the '!' that opens a
 * line. One such line is enough to end the scan with true.
 */
#include "velquin/controller/MotionCommands.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kMotionKeywords[] = {"moa", "mor", "moc", "speed", "cal", "rm", "callrn"};

bool IsSpaceInLine(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsKeywordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
// Only text is folded, so lower must be given in lower case, as the keyword table is.
bool EqualsLowerCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool LineStartsMotion(std::string_view line) {
    while (!line.empty() && IsSpaceInLine(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() != '!') return false;
    line.remove_prefix(1);
    // The whole keyword has to match: "!cal 1" yields "cal" and counts, "!calx" yields "calx" and
    // does not.
    const std::string_view keyword =
        line.substr(0, std::find_if_not(line.begin(), line.end(), IsKeywordCharacter) - line.begin());
    return std::any_of(std::begin(kMotionKeywords), std::end(kMotionKeywords),
                       [&](std::string_view motion) { return EqualsLowerCase(keyword, motion); });
}

}  // namespace

bool StartsMotion(std::string_view text) {
    // Besides the line ends: the characters after which the controller drops what
    // it had of a line.
    constexpr std::string_view kLineBreaks = "\r\n\x1b\x01";
    while (true) {
        const std::size_t end = text.find_first_of(kLineBreaks);
        // Without a further break, end is npos and substr takes the rest, so an unended last line
        // counts too.
        if (LineStartsMotion(text.substr(0, end))) return true;
        if (end == std::string_view::npos) return false;
        text.remove_prefix(end + 1);
    }
}
