#include "installer/run/CheckDiskSpace.h"

#include <algorithm>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "installer/settings/HardwareAmounts.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/run/SourceWalks.h"
#include "installer/settings/HardwareChecks.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

constexpr int kEnglishBase = 100;

// What the records' source files hold, patterns walked once for the check and their copy.
unsigned long long BytesToInstall() {
    unsigned long long bytes = 0;
    for (const InstallFileItem& record : Setup.InstallFiles) {
        const std::size_t slash = record.Source.rfind('\\');
        const std::string name = slash == std::string::npos ? record.Source : record.Source.substr(slash + 1);
        if (name.find('*') == std::string::npos) {
            bytes += static_cast<unsigned long long>(std::max(FileLength(record.Source), 0LL));
            continue;
        }
        const std::size_t recursiveAt = UCase(name).find("<RECURSIVE>");
        bytes += WalkSourceForCheck(record.Source.substr(0, slash), name.substr(0, recursiveAt),
                                    recursiveAt != std::string::npos)
                     .Bytes;
    }
    return bytes;
}

// The space the check asks for, and as the message tells it.
struct Requirement {
    std::string check;  // as HD: is written
    std::string text;   // without the closing "B"
};

// HD: as declared, or what the files hold when that is more: checked in kilobytes
// (rounded up), told in the unit the free space is told in.
Requirement RequiredSpace() {
    const unsigned long long files = BytesToInstall();
    const auto declared = RequirementBytes(UCase(Setup.HD));
    if (files == 0 || (declared && *declared >= static_cast<double>(files))) return {Setup.HD, Setup.HD};
    return {std::to_string((files + 1023) / 1024) + "K", AmountText(ScaledAmount(files, 2), GetDecimalSeparator())};
}

}  // namespace

bool CheckDiskSpace() {
    if (Install.ProgramPath.empty()) return false;
    const Requirement requirement = RequiredSpace();
    if (requirement.check.empty()) return false;
    if (CheckDriveSpace(Install.ProgramPath, requirement.check) != 0) return false;
    const std::string& required = requirement.text;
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
