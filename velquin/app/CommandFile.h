#pragma once
// Function-key command files (".fcl"): one controller text command a line, written
// by the user, only ever read by the program.
//
// Lines end with CR, LF or CR LF. A line is taken in pieces of at most 127
// characters, so a longer line becomes several commands; empty lines are skipped;
// blanks stay as they are. There is no comment syntax.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kCommandFileLineLength = 127;

// The commands of the text, in order, without line ends.
std::vector<std::string> SplitCommandLines(std::string_view text);

// The commands of the file; nullopt when it cannot be opened.
std::optional<std::vector<std::string>> ReadCommandFile(const std::filesystem::path& path);
