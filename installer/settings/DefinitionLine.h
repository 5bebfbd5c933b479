#pragma once
// One line of the setup definition as the key parser sees it: trimmed of blanks, and
// upper-cased for the search. A key (the word with its colon) is found anywhere in the
// line; its value is the rest of the trimmed line after it, case kept, not trimmed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

// A definition the parse cannot use. Numbers follow the installer's error numbers:
// 249 empty NAME, 250 and 251 refused install lines, 255 every other fault.
struct ParseFault {
    int number = 255;
};
constexpr int kFaultMissingName = 249;
constexpr int kFaultGeneral = 255;

class DefinitionLine {
public:
    explicit DefinitionLine(std::string_view raw);

    [[nodiscard]] const std::string& Trimmed() const { return trimmed_; }
    [[nodiscard]] const std::string& Upper() const { return upper_; }

    [[nodiscard]] bool Has(std::string_view text) const;
    [[nodiscard]] bool Begins(std::string_view text) const;
    // The value after the first occurrence of key; nothing without the key.
    [[nodiscard]] std::optional<std::string> Value(std::string_view key) const;
    // The value only when the line begins with key.
    [[nodiscard]] std::optional<std::string> ValueAtStart(std::string_view key) const;
    // The trimmed text between the end of key and the first later marker; nothing when
    // either is missing.
    [[nodiscard]] std::optional<std::string> Between(std::string_view key, std::string_view marker) const;
    // Position of text in the upper-cased line at or after from.
    [[nodiscard]] std::size_t Find(std::string_view text, std::size_t from = 0) const {
        return upper_.find(text, from);
    }

private:
    // Where key first stands in the upper-cased line (npos: nowhere).
    [[nodiscard]] std::size_t FindKey(std::string_view key) const;

    std::string trimmed_;
    std::string upper_;
};

// Value rules shared by every key.
std::int16_t NumberValue(std::string_view value);  // leading-number rule; ParseFault outside 16 bits
bool FlagValue(std::string_view value);            // true when the number read is not 0

}  // namespace installer
