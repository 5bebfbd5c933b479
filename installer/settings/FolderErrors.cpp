/*
 * Reports a folder problem and ends the program with the caller's exit code, which has to be
 * stored before ExitInstaller because nothing after that call runs.
 */
#include "installer/settings/FolderErrors.h"

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/InstallFormState.h"

namespace installer {

void EndWithFolderError(const std::string& text, const std::string& silentText, int exitCode) {
    Install.TheCaptionLine = text;
    ShowNoticeOrSilentError(text, silentText);
    Globals.ExitCode = exitCode;
    ExitInstaller();
}

}  // namespace installer
