#pragma once
// Key tables for the parse: each rule names a key and what its value does. A line is
// tested against every rule of a table in order, so a later rule's setting wins when
// one line holds two keys.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "installer/settings/DefinitionLine.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

using KeyAction = std::function<void(const std::string& value, const DefinitionLine& line)>;

struct KeyRule {
    const char* key;
    KeyAction action;
    bool atLineStart = false;  // the key must begin the trimmed line
};

void ApplyKeyRules(const std::vector<KeyRule>& rules, const DefinitionLine& line);

// Actions on a setting of Setup.
KeyAction SetText(std::string SetupSettings::*field);
KeyAction SetFlag(bool SetupSettings::*field);
KeyAction SetNumber(std::int16_t SetupSettings::*field);

// A section's content lines: from the line after its start marker to the line before
// its end marker; empty when the section is missing or not closed after its start.
struct LineRange {
    int first = 1;
    int last = 0;
    [[nodiscard]] bool Empty() const { return first > last; }
};
LineRange ContentLines(Block block);

// Reads a section line by line. readLine gets a line number and returns the last line
// it consumed (a block's closing line, or the line itself); reading stops when that
// lies at or after the section's last content line.
void ReadSection(Block block, const std::function<int(int line)>& readLine);

// The line that closes a block opened at openLine: the first line below it that holds
// closing, at most maxDistance lines below and never past the definition's last line.
// Nothing when there is none.
std::optional<int> FindBlockEnd(int openLine, std::string_view closing, int maxDistance);

}  // namespace installer
