/*
 * Picks the name for this run's uninstall data file by trying numbered names in the program folder
 * until one is absent. It only chooses: no file is made, so the name is not reserved.
 * Install.ProgramPath must be final before the call.
 */
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallDataFile.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

constexpr int kLastNumber = 999;

// Free means absent: a name that exists but does not open is still taken.
bool Absent(const std::string& path) { return GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES; }

}  // namespace

void ChooseUninstallDataFile() {
    // Emptied first, so a failed search cannot leave an earlier name behind.
    RunState.UninstallDataFile.clear();
    RunState.UninstallDataNumber.clear();
    for (int n = 0; n <= kLastNumber; ++n) {
        const std::string candidate =
            Install.ProgramPath + (n == 0 ? "\\Qormun.dat" : "\\Qormun" + std::to_string(n) + ".dat");
        if (Absent(candidate)) {
            RunState.UninstallDataFile = candidate;
            // The plain name has number "0"; Qormun1.dat has "1".
            RunState.UninstallDataNumber = std::to_string(n);
            return;
        }
    }
    LogStep(" - ERROR: Qormun.dat and Qormun1.dat to Qormun999.dat all exist in the program folder");
}

}  // namespace installer
