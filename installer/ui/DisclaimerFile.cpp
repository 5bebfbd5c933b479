#include "installer/ui/DisclaimerFile.h"

#include "installer/common/InstallFormState.h"
#include "installer/common/VbText.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"

namespace installer {

namespace {

constexpr int kDefaultDisclaimerEntry = 29;

}  // namespace

std::string LanguageDisclaimerFile() {
    const int base = ui::LanguageBaseInUse();
    const int entry = base >= 100 && base <= 1200 ? base / 100 : kDefaultDisclaimerEntry;
    std::string file = Setup.DisclaimerFiles[static_cast<std::size_t>(entry)];
    if (file.empty()) file = Setup.DisclaimerFiles[kDefaultDisclaimerEntry];
    return Trim(file);
}

std::string DisclaimerFilePath(const std::string& entry) {
    return Install.InitCurrentDir + (entry.rfind('\\', 0) == 0 ? "" : "\\") + entry;
}

}  // namespace installer
