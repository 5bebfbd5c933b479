#pragma once
// Cutting values out of a definition line: positions are found in its upper-cased
// form, the texts taken from its trimmed form with their case kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "installer/settings/DefinitionLine.h"

namespace installer {

constexpr std::size_t kNowhere = std::string::npos;

// The text from `from` up to `to` (to the end with kNowhere), as it stands.
std::string CutText(const DefinitionLine& line, std::size_t from, std::size_t to = kNowhere);
// The same, trimmed of blanks.
std::string CutTrimmed(const DefinitionLine& line, std::size_t from, std::size_t to = kNowhere);
// The position just after the first marker at or after from; kNowhere without it.
std::size_t EndOfMarker(const DefinitionLine& line, std::string_view marker, std::size_t from = 0);
// The nearest of the markers at or after from; kNowhere when none follows.
std::size_t NearestMarker(const DefinitionLine& line, const std::vector<std::string_view>& markers, std::size_t from);

// Adds an entry to a list of fixed capacity; one entry more is a parse fault.
template <class T>
T& AddListEntry(std::vector<T>& list, T entry, int capacity) {
    if (list.size() >= static_cast<std::size_t>(capacity)) throw ParseFault{kFaultGeneral};
    list.push_back(std::move(entry));
    return list.back();
}

}  // namespace installer
