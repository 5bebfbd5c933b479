#pragma once
// The Snapshot page's mode list and rules, without a window.

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The list's items for the stored mode: "i: text" for the modes 0..8 (texts
// entries 4..12), then "i: Reserved" (entry 13) up to a stored mode of 9..19.
std::vector<std::string> SnapshotModeItems(int storedMode, const std::function<std::string(int)>& text);

// Modes 2 and 7 move to the pre-home and home positions.
bool SnapshotModeUsesHomes(int mode);

// A reply holding exactly one integer gives it; none or two or more: nullopt.
std::optional<int> SingleNumber(const std::string& reply);
