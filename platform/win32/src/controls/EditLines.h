#pragma once
// Line arithmetic over a multi-line edit's text, whose lines end in "\r\n".
// Positions are character indexes into the text. No word wrap: a line is what lies
// between two line breaks.

#include <string_view>

namespace win32::detail {

int LineCount(std::string_view text);
int LineOfChar(std::string_view text, int pos);   // the line that holds pos (clamped)
int LineStart(std::string_view text, int line);   // -1 past the last line
int LineLength(std::string_view text, int line);  // without the break; 0 past the last line

}  // namespace win32::detail
