#include "installer/run/CheckDiskSpace.h"

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/HardwareChecks.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {
constexpr int kEnglishBase = 100;
}  // namespace

bool CheckDiskSpace() {
    const std::string& required = Setup.HD;
    if (required.empty() || Install.ProgramPath.empty()) return false;
    if (CheckDriveSpace(Install.ProgramPath.substr(0, 1), required) != 0) return false;
    const std::string& free = HardwareTexts.DiskFreeText;
    Install.TheCaptionLine =
        Globals.LanguageBase == kEnglishBase
            ? "Error: The drive you selected does not have enough disk space to install this program. This program "
              "requires " +
                  required + "B of space.  The drive you selected has " + free +
                  "B of space. Please select a different drive."
            : UiText(UI_TEXT_MUST_HAVE) + " " + required + "B HD disk space.";
    ShowNoticeOrSilentError(Install.TheCaptionLine, "Not enough disk space to install. " + required +
                                                        "B of space is required, but your default drive only has " +
                                                        free + "B of space.");
    if (Globals.SilentMode > 0) {
        Globals.ExitCode = EXIT_DISK_SPACE;
        ExitInstaller();
    }
    return true;
}

}  // namespace installer
