// The rollback's patch step: a patch run that fails after its hook takes its uninstall
// command out of the patched program's file again, since the file it names goes.
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallRecords.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/PatchedUninstallFile.h"
#include "installer/run/RollbackSteps.h"
#include "installer/settings/SettingsText.h"

namespace installer {

void RollBackPatchHook() {
    std::string& file = InstallRecords.PatchedUninstallFile;
    if (file.empty()) return;
    if (const auto text = ReadWholeFile(file))
        (void)RewriteUninstallFile(file, WithoutPatchRunLines(SplitLines(*text), RunState.UninstallDataFile),
                                   Install.ProgramPath + "\\untemp.dat");  // failures are passed over
    file.clear();
}

}  // namespace installer
