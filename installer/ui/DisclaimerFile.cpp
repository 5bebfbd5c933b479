/*
 * Finds the disclaimer for the language in use and shows it before an install run. A file entry
 * takes precedence over the section's own text, which is used only when no file is named. The
 * result goes into the form's DisclaimerUseBy and DFullFileToOpen before ShowDisclaimer is called,
 * as that call takes no arguments.
 */
#include "installer/ui/DisclaimerFile.h"

#include <optional>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/VbText.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Disclaimer.h"

namespace installer {

namespace {

constexpr int kDefaultDisclaimerEntry = 29;
constexpr std::size_t kSkippedBytes = 2;

}  // namespace

std::string LanguageDisclaimerFile() {
    const int base = ui::LanguageBaseInUse();
    // Integer division turns a base into its entry: 800 gives 8, and 850 gives 8 too. A base
    // outside 100 to 1200 takes entry 29, the default.
    const int entry = base >= 100 && base <= 1200 ? base / 100 : kDefaultDisclaimerEntry;
    std::string file = Setup.DisclaimerFiles[static_cast<std::size_t>(entry)];
    if (file.empty()) file = Setup.DisclaimerFiles[kDefaultDisclaimerEntry];
    return Trim(file);
}

std::string DisclaimerFilePath(const std::string& entry) {
    // A search from the end limited to position 0 can match only at the very start, so an entry
    // that already begins with a backslash gets no second one.
    return Install.InitCurrentDir + (entry.rfind('\\', 0) == 0 ? "" : "\\") + entry;
}

std::string ReadDisclaimerFileOrEnd(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // A file of fewer than two bytes counts as unreadable, which also keeps substr in range; one
    // of exactly two bytes gives an empty text.
    if (bytes && bytes->size() >= kSkippedBytes) return bytes->substr(kSkippedBytes);
    ShowNotice("The file: " + path +
               " that contains information about the program cannot be accessed or is having trouble being read "
               "correctly.  Perhaps it is too long?  You cannot install this program.");
    Globals.ExitCode = EXIT_DISCLAIMER_MISSING;
    ExitInstaller();
}

void ShowDisclaimerIfAny(InstallForm& form, MissingDisclaimerFile missing) {
    const std::string name = LanguageDisclaimerFile();
    if (name.empty()) {
        if (Setup.DisclaimerText.empty()) return;
        form.DisclaimerUseBy = 0;
        if (Globals.SilentMode == 0) ShowDisclaimer();
        return;
    }
    form.DFullFileToOpen = DisclaimerFilePath(name);
    // This check comes before the one for silent modes, so a missing file can end a silent install
    // too.
    if (!FileExists(form.DFullFileToOpen)) {
        if (missing == MissingDisclaimerFile::PassedOver) return;
        ShowNotice(
            "The license/disclaimer file specified for this language cannot be found. You cannot install this "
            "program.");
        Globals.ExitCode = EXIT_DISCLAIMER_MISSING;
        ExitInstaller();
    }
    form.DisclaimerUseBy = 1;
    if (Globals.SilentMode == 0) ShowDisclaimer();
}

}  // namespace installer
