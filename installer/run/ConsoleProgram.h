#pragma once
// Console and MS-DOS programs, which the installer starts with a hidden window.

#include <cstdint>
#include <string>

namespace installer {

// The low 16 bits and the next 16 bits of a 32-bit value.
void SplitWords(std::uint32_t value, std::uint16_t& low, std::uint16_t& high);

// A console ("PE" without a Windows version) or MS-DOS ("MZ") program, by what the
// shell reads of the file's image; windowed programs, batch files and documents are not.
bool IsConsoleProgram(const std::string& program);

}  // namespace installer
