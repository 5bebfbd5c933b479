#pragma once

#include <string>

namespace installer {

// A log of one line: a new log (replacing an earlier one), its short header, the line,
// closed again. The prerequisite forms leave it before they end the installer.
void LogSingleLine(const std::string& text);

}  // namespace installer
