#include "installer/settings/FolderErrors.h"

#include "installer/run/ExitInstaller.h"
#include "installer/run/InstallerGlobals.h"
#include "installer/run/Notices.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Notice1.h"

namespace installer {

void EndWithFolderError(const std::string& text, const std::string& silentText, int exitCode) {
    Install.TheCaptionLine = text;
    if (Globals.SilentMode == 2)
        WriteSilentErrorFile(silentText);
    else
        Notice1::Show();
    Globals.ExitCode = exitCode;
    ExitInstaller();
}

}  // namespace installer
