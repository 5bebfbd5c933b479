/*
 * Compares the free space of the program drive with the required Setup.HD and, on a shortage,
 * tells the user or ends the installer, depending on SilentMode.
 */
#include "installer/run/DiskSpace.h"

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/HardwareChecks.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {
constexpr int kHardwareNeededText = 66;
}  // namespace

bool CheckDiskSpace() {
    // With no requirement or no program path yet there is nothing to compare, which counts as no
    // shortage.
    if (Setup.HD.empty() || Install.ProgramPath.empty()) return false;
    // Only the drive letter is passed on; a result other than 0 means the space suffices.
    if (CheckDriveSpace(Install.ProgramPath.substr(0, 1), Setup.HD) != 0) return false;
    const std::string& free = HardwareTexts.DiskFreeText;
    // Language bases 0 and 100 get the full English sentence with the free space; the others get a
    // translated text with the requirement alone.
    Install.TheCaptionLine =
        Globals.LanguageBase == 100 || Globals.LanguageBase == 0
            ? "Error: The drive you selected does not have enough disk space to install this program. This program "
              "requires " +
                  Setup.HD + "B of space.  The drive you selected has " + free +
                  "B of space. Please select a different drive."
            : UiText(kHardwareNeededText) + " " + Setup.HD + "B HD disk space.";
    ShowNoticeOrSilentError(Install.TheCaptionLine, "Not enough disk space to install. " + Setup.HD +
                                                        "B of space is required, but your default drive only has " +
                                                        free + "B of space.");
    if (Globals.SilentMode > 0) {
        Globals.ExitCode = 14;
        ExitInstaller();
    }
    return true;
}

}  // namespace installer
