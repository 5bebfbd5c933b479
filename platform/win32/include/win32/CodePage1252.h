#pragma once
// Windows-1252, the programs' code page: their texts (tables, settings, controller
// replies) are 1252 bytes; the screen, fonts and Linux file names speak Unicode.
// The one place where the two meet.

#include <string>
#include <string_view>

namespace win32 {

// The code point of a byte: 0x00-0x7F ASCII, 0x80-0x9F the 1252 punctuation (euro
// sign, quotes, dashes ...), the five unassigned bytes there as the control
// characters of the same number (so every byte survives a round trip), 0xA0-0xFF
// Latin-1.
char32_t Cp1252CodePoint(unsigned char byte);

std::string Cp1252ToUtf8(std::string_view text);

// Characters that 1252 cannot hold, and malformed UTF-8 bytes, become '?', as
// Windows substitutes its default character.
std::string Utf8ToCp1252(std::string_view text);

// Whether text is ASCII only: the same bytes in 1252 and in UTF-8.
bool IsAscii(std::string_view text);
// Whether text is well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace win32
