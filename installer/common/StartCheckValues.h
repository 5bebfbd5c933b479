#pragma once
// Values about the account and the Program Files folders that the install form's
// start checks and the run's helpers find before the path macros are resolved
// (GetCurrentUserAccount, DetectProgramFilesFolders, the administrator checks). Plain
// state of the installer's one thread.

#include <cstdint>
#include <string>

namespace installer {

struct StartCheckValues {
    std::string CurrentUserAccount;  // domain\user of the account the installer runs as; empty if unknown
    bool RunningAsAdmin = false;
    bool AdminTreatedAsNonAdmin = false;  // TREATADMINASNONADMIN: applied by the checks
    std::string ProgramFilesFolder;       // empty when not found
    std::string CommonFilesFolder;
    std::int16_t UsedInstallMode = 0;  // the install mode the checks decided (0 to 3, 100 to 102)
    std::string NonAdminBaseFolder;    // where a current-user install goes
    std::int16_t UacSessionClass = -1;
};

extern StartCheckValues StartChecks;

}  // namespace installer
