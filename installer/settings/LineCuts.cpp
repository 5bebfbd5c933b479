/*
 * Finds markers in a definition line and cuts out the text between two positions. kNowhere means
 * both "not found" and "to the end", so a failed search for an end marker can be passed on as the
 * end of a cut.
 */
#include "installer/settings/LineCuts.h"

#include <algorithm>

#include "installer/common/VbText.h"

namespace installer {

std::string CutText(const DefinitionLine& line, std::size_t from, std::size_t to) {
    const std::string& text = line.Trimmed();
    // A start of kNowhere fails the size test too, so a cut after a missing marker gives an empty
    // text.
    if (from >= text.size() || (to != kNowhere && to <= from)) return {};
    return text.substr(from, to == kNowhere ? kNowhere : to - from);
}

std::string CutTrimmed(const DefinitionLine& line, std::size_t from, std::size_t to) {
    return Trim(CutText(line, from, to));
}

std::size_t EndOfMarker(const DefinitionLine& line, std::string_view marker, std::size_t from) {
    const std::size_t at = line.Find(marker, from);
    return at == kNowhere ? kNowhere : at + marker.size();
}

std::size_t NearestMarker(const DefinitionLine& line, const std::vector<std::string_view>& markers, std::size_t from) {
    std::size_t nearest = kNowhere;
    // kNowhere is the largest size_t, so min drops markers that are not found.
    for (const std::string_view marker : markers) nearest = std::min(nearest, line.Find(marker, from));
    return nearest;
}

}  // namespace installer
