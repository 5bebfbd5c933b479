/*
 * Connects the uninstaller's logic to its windows. The logic calls hooks, and this code fills them
 * with small functions that fetch the form concerned and drive it, so that callers need not know
 * the form classes. It has to run before the hooks are used.
 */
#include "uninstaller/forms/InstallForms.h"

#include "forms/Form.h"

#include "uninstaller/forms/Notice2Form.h"
#include "uninstaller/forms/ShowFormOnTop.h"
#include "uninstaller/forms/SysBackupFiles.h"
#include "uninstaller/forms/UninstQuestion.h"
#include "uninstaller/forms/UninstallComplete.h"
#include "uninstaller/forms/UninstallRemainingFiles.h"
#include "uninstaller/forms/UninstallerPictures.h"
#include "uninstaller/state/FormHooks.h"
#include "uninstaller/state/Notice2.h"
#include "win32/Window.h"

namespace uninstaller {

void InstallUninstallerForms() {
    RegisterUninstallerResources();
    SetNotice2Form(&ShowNotice2Form);
    SetUninstallerForms({
        .DressQuestion = [] { UninstQuestion().Load(); },
        .ShowQuestion = [] { ShowFormOnTop(UninstQuestion(), true, false, true, SW_SHOWNORMAL); },
        .PleaseWait = [] { UninstQuestion().PleaseWait(); },
        .Hourglass = [](bool busy) { UninstQuestion().Hourglass(busy); },
        .ConfirmRemoveFiles =
            [](const std::vector<std::string>& entries) {
                UninstallRemainingFilesForm& form = UninstallRemainingFiles();
                // The entries must be in the form before the modal Show, which holds the caller
                // until the form is done; RemoveFiles is read after that as the answer.
                form.SetEntries(entries);
                form.Show(forms::ShowMode::Modal);
                return form.RemoveFiles;
            },
        .ConfirmRestoreSystemFiles =
            [] {
                SysBackupFilesForm& form = SysBackupFiles();
                form.Show(forms::ShowMode::Modal);
                return form.RestoreSystemFiles;
            },
        .ShowComplete =
            [] {
                // Hidden first, so that the question form does not stay on screen behind the
                // completion form while its modal Show runs.
                UninstQuestion().Hide();
                UninstallComplete().Show(forms::ShowMode::Modal);
            },
    });
}

}  // namespace uninstaller
