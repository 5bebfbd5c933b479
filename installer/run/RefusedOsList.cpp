/*
 * Joins comma-separated keyword lists without duplicates, comparing trimmed upper-case forms: a
 * refused list "A" merged with " a, b" becomes "A,B".
 */
#include "installer/run/RefusedOsList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "installer/common/VbText.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

std::vector<std::string> Keywords(const std::string& list) {
    std::vector<std::string> keywords;
    const std::string upper = UCase(list);
    // Running on to start == size keeps the last, possibly empty, piece: "A," gives "A" and an
    // empty keyword, which the merge drops.
    for (std::size_t start = 0; start <= upper.size();) {
        std::size_t end = upper.find(',', start);
        if (end == std::string::npos) end = upper.size();
        keywords.push_back(Trim(upper.substr(start, end - start)));
        start = end + 1;
    }
    return keywords;
}

}  // namespace

void MergePrerequisiteNoInstallOs() {
    std::string& refused = Setup.NOINSTALLOS;
    for (const CustomPrerequisite& prerequisite : Setup.CustomPrerequisites) {
        if (Trim(prerequisite.NOINSTALLOS).empty()) continue;
        for (const std::string& keyword : Keywords(prerequisite.NOINSTALLOS)) {
            // Split again for each keyword, so one added a moment ago counts as held.
            const auto held = Keywords(refused);
            if (keyword.empty() || std::find(held.begin(), held.end(), keyword) != held.end()) continue;
            refused = Trim(refused).empty() ? keyword : refused + "," + keyword;
        }
    }
}

}  // namespace installer
