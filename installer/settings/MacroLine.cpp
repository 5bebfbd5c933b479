/*
 * Keeps a line as a row of pieces, each either the line's own text or a value put in, and searches
 * only its own text. Replace splits one piece into three, so a Match found earlier may no longer
 * point to the right piece. ReplaceMacro repeats Find and Replace until nothing is found.
 */
#include "installer/settings/MacroLine.h"

#include "installer/common/VbText.h"

namespace installer {

MacroLine::MacroLine(const std::string& text) : pieces_{{text, false}} {}

std::optional<MacroLine::Match> MacroLine::Find(std::string_view macro) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].value) continue;
        const auto at = FindInUpper(pieces_[i].text, macro);
        if (at != std::string::npos) return Match{i, at};
    }
    return std::nullopt;
}

bool MacroLine::EndsAfter(const Match& match, std::size_t length) const {
    if (match.at + length < pieces_[match.piece].text.size()) return false;
    for (std::size_t i = match.piece + 1; i < pieces_.size(); ++i)
        if (!pieces_[i].text.empty()) return false;
    return true;
}

void MacroLine::Replace(const Match& match, std::size_t length, const std::string& value) {
    // A copy, because the next line shortens the piece while its tail is still needed.
    const std::string own = pieces_[match.piece].text;
    pieces_[match.piece].text = own.substr(0, match.at);
    const auto after = pieces_.begin() + static_cast<std::ptrdiff_t>(match.piece) + 1;
    pieces_.insert(after, {{value, true}, {own.substr(match.at + length), false}});
}

void MacroLine::Append(const std::string& value) { pieces_.push_back({value, true}); }

std::string MacroLine::Text() const {
    std::string text;
    for (const Piece& piece : pieces_) text += piece.text;
    return text;
}

int ReplaceMacro(std::string& text, std::string_view macro, const std::string& value) {
    // Values are told apart for this call only; a later call on the same text searches them too.
    MacroLine line(text);
    int count = 0;
    // With the macro "<A>" and the value "<A>1", "<A>x<a>" becomes "<A>1x<A>1" and the count is 2.
    while (const auto match = line.Find(macro)) {
        line.Replace(*match, macro.size(), value);
        ++count;
    }
    if (count > 0) text = line.Text();
    return count;
}

}  // namespace installer
