/*
 * Holds the mode list and reply rules apart from the page, so they need no window or controller.
 */
#include "velquin/operation/snapshot/SnapshotModes.h"

#include <cstdio>

namespace {

constexpr int kNamedModes = 9;
constexpr int kLastReservedMode = 19;
constexpr int kFirstModeText = 4;
constexpr int kReservedText = 13;

}  // namespace

std::vector<std::string> SnapshotModeItems(int storedMode, const std::function<std::string(int)>& text) {
    std::vector<std::string> items;
    // A stored mode of 12 lists 0 to 12, with 9 to 12 as Reserved; 20 or -1 lists just 0 to 8.
    const int last = storedMode >= kNamedModes && storedMode <= kLastReservedMode ? storedMode : kNamedModes - 1;
    for (int mode = 0; mode <= last; ++mode)
        items.push_back(std::to_string(mode) + ": " + text(mode < kNamedModes ? kFirstModeText + mode : kReservedText));
    return items;
}

bool SnapshotModeUsesHomes(int mode) { return mode == 2 || mode == 7; }

std::optional<int> SingleNumber(const std::string& reply) {
    int first = 0;
    int second = 0;
    // The second %d is there to detect a surplus number: "5 6" converts two and is refused.
    if (std::sscanf(reply.c_str(), "%d %d", &first, &second) != 1) return std::nullopt;
    return first;
}
