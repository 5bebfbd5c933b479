#pragma once

#include <string>
#include <vector>

#include "installer/common/InstallLog.h"

namespace installer {

// A log of one line: a new log (replacing an earlier one), its short header, the line,
// closed again. The prerequisite forms leave it before they end the installer.
void LogSingleLine(const std::string& text);
// The same with a line each, at place (before the install form has chosen it).
void LogSingleLine(const std::vector<std::string>& lines, const LogPlace& place);

}  // namespace installer
