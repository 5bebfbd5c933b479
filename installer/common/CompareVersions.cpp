/*
 * Orders two version texts through VersionOrder alone. Splitting and joining the parts serves only
 * the log, so a quiet call skips both.
 */
#include "installer/common/CompareVersions.h"

#include <algorithm>

#include "installer/common/InstallLog.h"

namespace installer {

namespace {

// The parts padded pairwise and joined, as the log shows the compared number.
std::string Joined(const VersionParts& own, const VersionParts& other) {
    std::string joined;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const std::size_t width = std::max(own[i].size(), other[i].size());
        // Zeros fill the shorter part: "7601" against "17514" becomes "07601", so both logged
        // numbers line up. The index runs over own, so other needs at least as many parts.
        joined += std::string(width - own[i].size(), '0') + own[i];
    }
    const std::string digits = VersionPartDigits(joined);
    return digits.empty() ? "0" : digits;
}

}  // namespace

std::int16_t CompareVersions(const std::string& first, const std::string& second, bool quiet) {
    if (!quiet) {
        const VersionParts a = SplitVersion(first);
        const VersionParts b = SplitVersion(second);
        LogStep(" - Source version compare: " + Joined(a, b));
        LogStep(" - Target version compare: " + Joined(b, a));
    }
    return VersionOrder(first, second);
}

}  // namespace installer
