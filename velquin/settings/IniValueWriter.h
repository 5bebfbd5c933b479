#pragma once
// The line writers that every settings text file of the program uses. Lines end in
// CR LF on every platform, as the files are exchanged with the Windows program.
// Numbers always use a decimal point, whatever the locale.

#include <cstdio>
#include <string>
#include <string_view>

enum class IniNumberFormat {
    Integer,  // "%.0lf"
    Real,     // "%.12lf" without trailing zeros, then without a trailing point
};

// The value's text in the given format, never cut; magnitudes beyond 1e220 are
// written as 1e220, the largest whose line every reader takes whole.
std::string FormatIniNumber(double value, IniNumberFormat format);

// "key=value" and a line end. False when file is null.
bool WriteIniValue(std::FILE* file, std::string_view key, double value, IniNumberFormat format);

// "key=c" and a line end; a NUL character writes "key=" (no NUL byte in the file).
bool WriteIniChar(std::FILE* file, std::string_view key, char c);

// "key=text" and a line end.
bool WriteIniText(std::FILE* file, std::string_view key, std::string_view text);

// A line as it is and a line end ("" writes an empty line).
bool WriteIniLine(std::FILE* file, std::string_view line);
