/*
 * Adds this patch's uninstall command to the uninstall file of the program being patched, by
 * reading the whole file, inserting the line and replacing the file through a temporary one in the
 * program folder. Success is noted in InstallRecords; a failure ends the installer.
 */
#include <optional>

#include "installer/common/ExitCodes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/run/FatalErrorTail.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/PatchInstall.h"
#include "installer/run/PatchedUninstallFile.h"
#include "installer/settings/SettingsText.h"
#include "win32/FileSystem.h"

namespace installer {

void PatchOtherUninstallFile(const std::string& path) {
    LogStep(" - BEGIN Modifying uninstall settings file for program we are patching");
    // Without an uninstaller of its own the run uses the old version's.
    const std::string& uninstaller =
        RunState.UninstallerPath.empty() ? RunState.OldUninstallerPath : RunState.UninstallerPath;
    // Unquoted: its readers take the program up to ".EXE" and the file up to "/AUTO".
    const std::string runLine = uninstaller + " " + RunState.UninstallDataFile + " /AUTO";
    const std::optional<std::string> text = ReadWholeFile(path);
    // Without a name of its own the line would name no file.
    RewriteResult result = RewriteResult::Failed;
    // The result starts as Failed, so an unreadable file or an empty name takes the same way out
    // as a failed rewrite.
    if (text && !RunState.UninstallDataFile.empty())
        result = RewriteUninstallFile(path, WithPatchRunLine(SplitLines(*text), runLine),
                                      Install.ProgramPath + "\\untemp.dat");
    if (result == RewriteResult::Failed) {
        // Read before another call can change it. It may be 0, as when only the name was empty,
        // and ERROR_FILE_NOT_FOUND then stands in so that the failure does not carry a success
        // code.
        const DWORD error = GetLastError();
        EndWithFatalError(FatalFailure{
            FileError(error == 0 ? ERROR_FILE_NOT_FOUND : error), true, UiText(UI_TEXT_INSTALL_ERROR),
            "Could not modify the uninstall settings file for the program to patch.", EXIT_PATCHED_DATA_UNCHANGEABLE});
    }
    // Reached with AttributesLost too, since the new line is in the file then as well.
    InstallRecords.PatchedUninstallFile = path;
    LogStep(" - END Modifying uninstall settings file for program we are patching");
}

}  // namespace installer
