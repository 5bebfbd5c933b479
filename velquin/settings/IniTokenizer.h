#pragma once
// How the settings reader cuts a file into lines, keys and values.

#include <string>
#include <string_view>
#include <vector>

// The file's lines as the reader sees them: each piece at most 255 characters, the
// line feed included, so a longer line comes in several pieces; a piece ends at
// its first NUL byte.
std::vector<std::string_view> SplitIniPieces(std::string_view content);

struct IniKeyValue {
    std::string key;    // blank-free, at most 64 characters; empty: skip the line
    std::string value;  // up to the first '['; leading blanks removed, trailing kept
};

// Key: the characters before the first '=' (the whole piece without one) among the
// first 64 after the leading blanks, with blanks, CR and LF left out. Value: after
// the '=' up to the first '[', without CR and LF, leading blanks removed.
IniKeyValue SplitIniLine(std::string_view piece);
