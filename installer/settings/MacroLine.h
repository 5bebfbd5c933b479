#pragma once
// A text in which macros are replaced by values. The values are data: a later search
// never looks inside a value put in before, so a value that holds macro text (its own
// macro's included) is neither replaced again nor can it keep a replacement loop going.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

class MacroLine {
public:
    explicit MacroLine(const std::string& text);

    // Where a macro was found: a piece of the line's own text and the position in it.
    struct Match {
        std::size_t piece = 0;
        std::size_t at = 0;
    };

    // The first occurrence of an upper-case macro text, ignoring case, in the line's
    // own text (never inside values put in).
    [[nodiscard]] std::optional<Match> Find(std::string_view macro) const;
    // The line's own text around a match, to find the end of a macro that has one.
    [[nodiscard]] const std::string& OwnText(const Match& match) const { return pieces_[match.piece].text; }
    // True when nothing stands after length characters from the match.
    [[nodiscard]] bool EndsAfter(const Match& match, std::size_t length) const;

    // Puts value in place of length characters from the match.
    void Replace(const Match& match, std::size_t length, const std::string& value);
    // Adds a value to the end of the line.
    void Append(const std::string& value);

    [[nodiscard]] std::string Text() const;

private:
    struct Piece {
        std::string text;
        bool value = false;  // put in by a replacement
    };
    std::vector<Piece> pieces_;
};

// Replaces every occurrence of the macro (any case) in text by value; the count made.
int ReplaceMacro(std::string& text, std::string_view macro, const std::string& value);

}  // namespace installer
