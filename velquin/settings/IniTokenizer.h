#pragma once
// How the settings reader cuts a file into lines, keys and values.

#include <string>
#include <string_view>

// Takes the next of the file's lines as the reader sees them off the front of
// rest (which must not be empty): each piece at most 255 characters, the line
// feed included, so a longer line comes in several pieces; a piece ends at its
// first NUL byte.
std::string_view NextIniPiece(std::string_view& rest);

struct IniKeyValue {
    std::string key;    // blank-free, at most 64 characters; empty: skip the line
    std::string value;  // up to the first '['; leading blanks removed, trailing kept
};

// Key: the characters before the first '=' (the whole piece without one) among the
// first 64 after the leading blanks, with blanks, CR and LF left out. Value: after
// the '=' up to the first '[', without CR and LF, leading blanks removed.
IniKeyValue SplitIniLine(std::string_view piece);

// The same into line, whose texts keep their room: a reader reusing one line
// allocates nothing per line.
void SplitIniLine(std::string_view piece, IniKeyValue& line);
