// libFuzzer target: the execution level read from a manifest's text.
// Input: any bytes, the manifest's text. Checks: no crash; the level is one of the
// three names or empty, for both rules alike; the most demanding rule never gives a
// lower level than the first-listed one; a level is only found when its key lies
// between the first "requestedExecutionLevel" and the next ">"; the case of the text
// does not matter; what follows that ">" changes nothing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "installer/common/VbText.h"
#include "installer/run/ManifestText.h"

namespace {

using installer::LevelPrecedence;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "manifest level: %s\n", what);
        std::abort();
    }
}

// 0 for none, then from the least to the most demanding; -1 for anything else.
int Rank(const std::string& level) {
    if (level.empty()) return 0;
    if (level == "asInvoker") return 1;
    if (level == "highestAvailable") return 2;
    if (level == "requireAdministrator") return 3;
    return -1;
}

const char* Key(int rank) {
    switch (rank) {
        case 1: return "ASINVOKER";
        case 2: return "HIGHESTAVAILABLE";
        default: return "REQUIREADMINISTRATOR";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lowest = Rank(installer::ManifestTextLevel(text, LevelPrecedence::Lowest));
    const int highest = Rank(installer::ManifestTextLevel(text, LevelPrecedence::Highest));
    Check(lowest >= 0 && highest >= 0, "not a level name");
    Check((lowest == 0) == (highest == 0), "one rule finds a level, the other none");
    Check(highest >= lowest, "the most demanding level is lower");
    const std::string upper = installer::UCase(text);
    const std::size_t keyword = upper.find("REQUESTEDEXECUTIONLEVEL");
    const std::size_t end = keyword == std::string::npos ? keyword : upper.find('>', keyword);
    for (const int rank : {lowest, highest}) {
        if (rank == 0) continue;
        Check(end != std::string::npos, "a level without the keyword and a closing bracket");
        const std::size_t at = upper.find(Key(rank), keyword);
        Check(at != std::string::npos && at < end, "the level's key is not inside the request");
    }
    for (const std::string& variant : {upper, installer::LCase(text)}) {
        Check(Rank(installer::ManifestTextLevel(variant, LevelPrecedence::Lowest)) == lowest, "case changes it");
        Check(Rank(installer::ManifestTextLevel(variant, LevelPrecedence::Highest)) == highest, "case changes it");
    }
    if (end != std::string::npos) {
        const std::string cut = text.substr(0, end + 1);
        Check(Rank(installer::ManifestTextLevel(cut, LevelPrecedence::Lowest)) == lowest, "the rest changes it");
        Check(Rank(installer::ManifestTextLevel(cut, LevelPrecedence::Highest)) == highest, "the rest changes it");
    }
    return 0;
}
