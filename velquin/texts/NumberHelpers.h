#pragma once
// How the whole program turns text into numbers and numbers into text. Every
// conversion uses a decimal point whatever the process locale; input may use a
// decimal comma instead. No helper reports an error: a text without a number
// gives 0.

#include <string>
#include <string_view>

// The decimal number at the start of text (leading white space skipped, the first
// ',' read as '.'; characters after the number ignored). Empty or no number: 0.0.
// Beyond the double range: the largest double of that sign; "inf"/"nan": 0.0.
double ParseNumber(std::string_view text);

// ParseNumber rounded half up (floor(x + 0.5)); clamped to the int range.
int ParseInteger(std::string_view text);

// Whether ParseNumber reads the whole text: one number, the first ',' taken as
// '.', with blanks around it, or nothing at all. What a typed field must hold to
// be taken as a number.
bool IsNumberText(std::string_view text);

// The same for a text in the caller's buffer, whose first ',' becomes '.' and stays
// so (a field read, converted and written back shows the point).
double ParseNumber(char* text);
int ParseInteger(char* text);
// Constant texts (literals among them) are only read.
double ParseNumber(const char* text);
int ParseInteger(const char* text);

// Leading decimal digits (white space and a '+' before them allowed); no digits: 0.
// A negative number gives 0, one above the range the largest unsigned.
unsigned ParseUnsigned(std::string_view text);

// As ParseUnsigned for hexadecimal digits, with an optional "0x"/"0X" prefix.
unsigned ParseHex(std::string_view text);

// floor(value * 10^digits + 0.5) / 10^digits with an exact power table; digits
// below 0 count as 0, above 17 return the value unchanged.
double RoundDigits(double value, int digits);

// The value with |decimals| decimals (as "%.<n>lf"). When decimals > 0 and
// 0 <= minDecimals < decimals, trailing '0's after the point are removed, then
// with minDecimals 0 a trailing '.' as well, otherwise '0's are added back until
// minDecimals digits follow the point. Decimals are capped at 60.
std::string FormatNumber(double value, int decimals, int minDecimals);
