#include "installer/run/LogSingleLine.h"

#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/run/LogHeader.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

void LogSingleLine(const std::string& text) {
    OpenInstallLog(LogPlace{Setup.NAME, Install.InitCurrentDir, Install.ProgramPath});
    WriteLogHeader(LogHeaderMode::UntilCustomResults);
    WriteLogLine(text);
    CloseInstallLog();
}

}  // namespace installer
