#pragma once
// File names the user types into a file chooser.

#include <string>
#include <string_view>

// The path with extension (".tv", ".fcl" ...) appended when its name has none.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);
