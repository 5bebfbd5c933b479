#pragma once
// The text side of keeping task passwords sealed (TaskPassword.h): finding the "PW:"
// lines of a task item text as the task parser reads them, and the hex form of a
// sealed password. No system call here.

#include <functional>
#include <optional>
#include <string>

namespace installer {

// The value a task parser takes from line when its key is "PW" (key before the first
// ":", trimmed, any case; value trimmed, double quotes removed, trimmed again); none
// for other lines and for an empty value.
std::optional<std::string> TaskPasswordOfLine(const std::string& line);

// Each line (CR LF separated) that holds a password becomes "PWPROTECTED:" + the
// sealed text, or an empty line when seal gives none; false when any seal failed.
using PasswordSealer = std::function<std::optional<std::string>(const std::string& password)>;
bool SealTaskPasswordLines(std::string& text, const PasswordSealer& seal);

// The sealed text of the last "PWPROTECTED:" line (key in any case, value trimmed);
// none when the text has no such line.
std::optional<std::string> SealedTaskPassword(const std::string& text);

std::string HexOfBytes(const std::string& bytes);  // upper-case digits
// Bytes of an even number of hex digits (either case); none for anything else.
std::optional<std::string> BytesOfHex(const std::string& hex);

}  // namespace installer
