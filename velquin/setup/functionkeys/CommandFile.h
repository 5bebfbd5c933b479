#pragma once
// Function-key command files (".fcl"): one controller text command a line, written
// by the user, only ever read by the program.
//
// Lines end with CR, LF or CR LF. A line is taken in pieces of at most 127
// characters, so a longer line becomes several commands; empty lines are skipped;
// blanks stay as they are. There is no comment syntax.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "velquin/settings/WholeFileRead.h"

inline constexpr std::size_t kCommandFileLineLength = 127;

// The commands of the text, in order, without line ends.
std::vector<std::string> SplitCommandLines(std::string_view text);

// A command file holds some lines the user typed: one far larger is none, and is
// refused unread.
inline constexpr std::size_t kMaxCommandFileBytes = 1 << 20;

struct CommandFileRead {
    WholeFileRead status = WholeFileRead::CannotOpen;
    std::vector<std::string> commands;  // when status is Read
};

// The commands of the file.
CommandFileRead ReadCommandFile(const std::filesystem::path& path);
