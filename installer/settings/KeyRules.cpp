/*
 * Turns tables of keys into changes of Setup, and walks sections and blocks by line number. The
 * actions made by SetText, SetFlag and SetNumber hold a member pointer and write to Setup when a
 * line matches. ReadSection takes its range from ContentLines, so the section bounds must be
 * filled first.
 */
#include "installer/settings/KeyRules.h"

#include <algorithm>

namespace installer {

void ApplyKeyRules(const std::vector<KeyRule>& rules, const DefinitionLine& line) {
    for (const KeyRule& rule : rules) {
        const auto value = rule.atLineStart ? line.ValueAtStart(rule.key) : line.Value(rule.key);
        if (value) rule.action(*value, line);
    }
}

KeyAction SetText(std::string SetupSettings::*field) {
    return [field](const std::string& value, const DefinitionLine&) { Setup.*field = value; };
}

KeyAction SetFlag(bool SetupSettings::*field) {
    return [field](const std::string& value, const DefinitionLine&) { Setup.*field = FlagValue(value); };
}

KeyAction SetNumber(std::int16_t SetupSettings::*field) {
    return [field](const std::string& value, const DefinitionLine&) { Setup.*field = NumberValue(value); };
}

LineRange ContentLines(Block block) {
    const SectionBound& bound = Setup.Bounds(block);
    if (bound.StartLine == 0 || bound.EndLine <= bound.StartLine) return {};
    return {bound.StartLine + 1, bound.EndLine - 1};
}

void ReadSection(Block block, const std::function<int(int line)>& readLine) {
    const LineRange range = ContentLines(block);
    for (int line = range.first; line <= range.last;) {
        const int consumed = readLine(line);
        if (consumed >= range.last) return;
        // readLine must return at least the line it was given; a smaller number would read the
        // same lines again without end.
        line = consumed + 1;
    }
}

std::optional<int> FindBlockEnd(int openLine, std::string_view closing, int maxDistance) {
    // The section's end does not limit this search; ReadSection stops by itself when a block
    // closes beyond it.
    const int last = std::min(openLine + maxDistance, static_cast<int>(Setup.SettingsLineCount));
    for (int line = openLine + 1; line <= last; ++line)
        if (DefinitionLine(Setup.SettingsLines[line]).Has(closing)) return line;
    return std::nullopt;
}

}  // namespace installer
