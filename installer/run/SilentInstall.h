#pragma once
// The start of a passive or silent install: the start form presses the buttons that
// a user would, on the patch form or on the classic install form. Those forms lie
// above the run and hand in how they are driven (SetSilentInstallForms); until a form
// has done so, its modes do nothing.

#include <cstdint>
#include <functional>

namespace installer {

struct SilentInstallForms {
    std::function<void()> PatchNext;   // load the patch form and press its Next button
    std::function<void()> InstallNow;  // the install form's activation, then its Install Now button
};

void SetSilentInstallForms(SilentInstallForms forms);

// mode 1: a patch (the patch form's Next); 2 an upgrade of an install with upgrade
// support, 3 an upgrade-only install, 4 any other install (the install form's Install
// Now for all three). Other modes do nothing.
void RunSilentInstall(std::int16_t mode);

}  // namespace installer
