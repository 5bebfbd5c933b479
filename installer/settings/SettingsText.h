#pragma once
// Splitting a definition's text into lines. CR LF, a bare LF and a lone CR all end a
// line; text after the last line end is a line of its own when it is not empty.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

std::vector<std::string> SplitLines(std::string_view text);

// The lines of a native file; nothing when it cannot be read or has more than
// maxLines lines.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file, std::size_t maxLines);

}  // namespace installer
