#pragma once
// The program keeps its texts as Windows-1252 bytes (tables, settings, controller
// replies); the screen and the file names of Linux speak UTF-8. These two
// functions are the one place where the two meet.

#include <string>
#include <string_view>

// Every byte has a character: 0x00-0x7F ASCII, 0x80-0x9F the 1252 punctuation
// (euro sign, quotes, dashes ...), the five unassigned bytes there as the control
// characters of the same number, 0xA0-0xFF Latin-1.
std::string Cp1252ToUtf8(std::string_view text);

// Characters that 1252 cannot hold, and malformed UTF-8 bytes, become '?', as
// Windows substitutes its default character.
std::string Utf8ToCp1252(std::string_view text);
