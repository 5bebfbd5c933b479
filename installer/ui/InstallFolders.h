#pragma once
// The install folder's rules that need no window: the "/D=" switch and the folder
// levels that Install Now creates.

#include <optional>
#include <string>
#include <vector>

namespace installer {

// The folder of "/D=" in the switches (found in the upper-cased text, taken with its
// case kept, trimmed): a quoted value runs to the closing quote; without one it runs to
// the next "/" or the end. Nothing when the switches hold no "/D=".
std::optional<std::string> FolderSwitchValue(const std::string& switches);

// The path's levels: the text before each "\" (the drive "C:" first), then the path.
std::vector<std::string> FolderLevels(const std::string& path);

// The default install folder below base: INITIALFOLDER: when set, else NAME + VERSION.
std::string DefaultFolderBelow(const std::string& base);

// Creating and at once removing the folder succeeds (it did not exist and can be made).
bool FolderCanBeMade(const std::string& folder);

}  // namespace installer
