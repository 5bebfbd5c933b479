/*
 * Keeps a definition line in two forms, searching the upper-cased one and cutting values from the
 * trimmed one. Positions are carried from one to the other, so both must have the same length.
 * Keys and markers have to be passed in upper case, or they do not match.
 */
#include "installer/settings/DefinitionLine.h"

#include "installer/common/VbText.h"

namespace installer {

// upper_ is built from trimmed_, so trimmed_ must stay declared first in the class.
DefinitionLine::DefinitionLine(std::string_view raw) : trimmed_(Trim(raw)), upper_(UCase(trimmed_)) {}

bool DefinitionLine::Has(std::string_view text) const { return Holds(upper_, text); }

bool DefinitionLine::Begins(std::string_view text) const { return StartsWith(upper_, text); }

std::optional<std::string> DefinitionLine::Value(std::string_view key) const {
    const auto at = FindKey(key);
    if (at == std::string::npos) return std::nullopt;
    return trimmed_.substr(at + key.size());
}

std::size_t DefinitionLine::FindKey(std::string_view key) const {
    // Keys end in ':', which a line holds a few times at most: a key is looked for only
    // where one ends.
    if (key.empty() || key.back() != ':') return upper_.find(key);
    // Starts at the first colon with room for the key before it, so at cannot drop below 0. For
    // "FILE:" in "RUNFILE:X" the colon is at 7 and the key at 3.
    for (auto colon = upper_.find(':', key.size() - 1); colon != std::string::npos;
         colon = upper_.find(':', colon + 1)) {
        const std::size_t at = colon + 1 - key.size();
        // The character before the colon first: it settles most tests at once.
        if (key.size() >= 2 && upper_[colon - 1] != key[key.size() - 2]) continue;
        if (upper_.compare(at, key.size(), key) == 0) return at;
    }
    return std::string::npos;
}

std::optional<std::string> DefinitionLine::ValueAtStart(std::string_view key) const {
    if (!Begins(key)) return std::nullopt;
    return trimmed_.substr(key.size());
}

std::optional<std::string> DefinitionLine::Between(std::string_view key, std::string_view marker) const {
    const auto at = upper_.find(key);
    if (at == std::string::npos) return std::nullopt;
    const auto from = at + key.size();
    // Searching from the key's end ignores markers that stand before it.
    const auto end = upper_.find(marker, from);
    if (end == std::string::npos) return std::nullopt;
    return Trim(std::string_view(trimmed_).substr(from, end - from));
}

std::int16_t NumberValue(std::string_view value) {
    const auto number = RoundToInt16(Val(value));
    if (!number) throw ParseFault{kFaultGeneral};
    return *number;
}

// "-1" counts as true, like any other nonzero number.
bool FlagValue(std::string_view value) { return Val(value) != 0.0; }

}  // namespace installer
