/*
 * Writes each error as one prefixed line on standard error; std::endl flushes it, so it is out
 * before the process ends.
 */
#include "uninstaller/state/ErrorReport.h"

#include <iostream>

#include "installer/common/VbError.h"

namespace uninstaller {

void ReportCaughtError(const char* where) {
    std::cerr << "QormUninstaller: " << where << ": " << installer::CaughtErrorText() << std::endl;
}

void ReportOnStandardError(const std::string& text) { std::cerr << "QormUninstaller: " << text << std::endl; }

}  // namespace uninstaller
