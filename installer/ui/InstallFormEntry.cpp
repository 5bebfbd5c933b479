// How the start form and the silent start reach the classic install form, and the
// silent start the patch form.
#include "installer/run/SilentInstall.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Patch1.h"
#include "installer/ui/FormEntries.h"

namespace installer {

void LoadInstallForm() { InstallFormObject().Load(); }

// Shown, the form is activated (its first activation may have waited for the show).
void ShowInstallForm() {
    InstallForm& form = InstallFormObject();
    form.Show();
    form.FirstActivation();
}

namespace ui {

void RegisterInstallFormTriggers() {
    SetSilentInstallForms({[] {
                               Patch1Form& form = Patch1();
                               form.Load();
                               form.NextClick();
                           },
                           [] {
                               InstallForm& form = InstallFormObject();
                               form.FirstActivation();
                               form.InstallNowClick();
                           }});
}

}  // namespace ui

}  // namespace installer
