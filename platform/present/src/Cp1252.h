#pragma once
// Windows-1252 bytes as Unicode code points, for looking glyphs up in a font.

namespace present {

// The code point of a Windows-1252 byte; 0x80..0x9F map to their typographic
// characters (euro, quotes, dashes ...), the five unassigned ones to U+FFFD.
char32_t Cp1252ToUnicode(unsigned char ch);

}  // namespace present
