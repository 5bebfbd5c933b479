#pragma once
// The uninstaller keeps no log of its own: an error it passes over, or that ends its
// start, is told on standard error, so that it is never lost without a line.

#include <string>

namespace uninstaller {

// Inside a catch block: writes "QormUninstaller: " + where + ": " + the error's text.
void ReportCaughtError(const char* where);
// Writes "QormUninstaller: " + text: why an "/AUTO" removal, which shows nothing, ended.
void ReportOnStandardError(const std::string& text);

}  // namespace uninstaller
