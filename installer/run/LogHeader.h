#pragma once
// The header of every install log and of the diagnostic log: what the installer knew
// when it started (program, folders, Windows, account, hardware) and the custom
// prerequisite results not logged before. Writes into the open log; opens and closes
// nothing.

namespace installer {

enum class LogHeaderMode {
    Full = 0,                 // with the install run's begin line, or the diagnostic block
    UntilCustomResults = -1,  // ends after the custom prerequisite results
};

void WriteLogHeader(LogHeaderMode mode);

// The log's text of an install mode the checks decided.
const char* InstallModeText(int usedInstallMode);

}  // namespace installer
