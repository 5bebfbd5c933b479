/*
 * Both forms end in the same sequence of opening the log, short header, lines and closing; the
 * one-argument form takes its place from the global state, which has to be filled by then.
 */
#include "installer/run/LogSingleLine.h"

#include "installer/common/InstallFormState.h"
#include "installer/run/LogHeader.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

void LogSingleLine(const std::string& text) {
    LogSingleLine({text}, LogPlace{Setup.NAME, Install.InitCurrentDir, Install.ProgramPath});
}

void LogSingleLine(const std::vector<std::string>& lines, const LogPlace& place) {
    OpenInstallLog(place);
    WriteLogHeader(LogHeaderMode::UntilCustomResults);
    for (const std::string& line : lines) WriteLogLine(line);
    CloseInstallLog();
}

}  // namespace installer
