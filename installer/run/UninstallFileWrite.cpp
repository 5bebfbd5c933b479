/*
 * Writes the uninstall data under the name ChooseUninstallDataFile picked, and ends the install
 * with a fatal error if that fails. An empty name counts as a failed write, and the text is then
 * not built at all.
 */
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/Notices.h"
#include "installer/common/VbError.h"
#include "installer/common/ExitCodes.h"
#include "installer/run/FatalErrorTail.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallDataFile.h"
#include "installer/run/UninstallEntry.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

// Nothing could remove an install without its file: the run is rolled back.
const char* const kWriteFailed =
    "Error Creating the Uninstall Information file!  The installation has been undone; nothing was installed.";

}  // namespace

void WriteUninstallFile() {
    const std::string& path = RunState.UninstallDataFile;
    if (!path.empty() && WriteWholeFileInPlace(path, UninstallFileText())) {
        // The content is already in place, so failing to set the attributes is only a warning and
        // the install stands.
        if (!SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY))
            LogStep(" - WARNING: The uninstall information file could not be made hidden and read-only");
        return;
    }
    // Read before logging, since a system call made there could replace the error number.
    const DWORD error = GetLastError();
    LogStep(" - ERROR: The uninstall information file could not be written (error " + std::to_string(error) +
            ") - the installation is rolled back");
    EndWithFatalError(FatalFailure{FileError(error), true, kWriteFailed, kWriteFailed, EXIT_CRITICAL_ERROR});
}

}  // namespace installer
