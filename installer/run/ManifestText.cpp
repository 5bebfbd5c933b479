/*
 * Searches an upper-cased copy of the text for the level names by plain substring search, without
 * parsing XML.
 */
#include "installer/run/ManifestText.h"

#include <array>

#include "installer/common/VbText.h"

namespace installer {

namespace {

struct Level {
    const char* key;
    const char* name;
};

// From the least to the most demanding.
constexpr std::array<Level, 3> kLevels{{{"ASINVOKER", "asInvoker"},
                                        {"HIGHESTAVAILABLE", "highestAvailable"},
                                        {"REQUIREADMINISTRATOR", "requireAdministrator"}}};

}  // namespace

std::string ManifestTextLevel(const std::string& text, LevelPrecedence precedence) {
    const std::string upper = UCase(text);
    const std::size_t keyword = upper.find("REQUESTEDEXECUTIONLEVEL");
    if (keyword == std::string::npos) return "";
    const std::size_t end = upper.find('>', keyword);
    if (end == std::string::npos) return "";
    std::string level;
    for (const Level& candidate : kLevels) {
        const std::size_t at = upper.find(candidate.key, keyword);
        // A name beyond the closing ">" belongs to later text and does not count.
        if (at == std::string::npos || at >= end) continue;
        if (precedence == LevelPrecedence::Lowest) return candidate.name;
        level = candidate.name;
    }
    return level;
}

}  // namespace installer
