#pragma once
#include <string>
#include <string_view>

namespace installer {

// The program name without blanks and without the characters that file names and
// log names must not hold.
std::string GetLogSafeName(std::string_view name);

}  // namespace installer
