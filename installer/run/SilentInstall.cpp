/*
 * Keeps the two callbacks the forms hand in and calls the one the mode selects, skipping an empty
 * one.
 */
#include "installer/run/SilentInstall.h"

namespace installer {

namespace {
SilentInstallForms g_forms;
}  // namespace

void SetSilentInstallForms(SilentInstallForms forms) { g_forms = std::move(forms); }

void RunSilentInstall(std::int16_t mode) {
    const std::function<void()>& press = mode == 1 ? g_forms.PatchNext : g_forms.InstallNow;
    if (mode >= 1 && mode <= 4 && press) press();
}

}  // namespace installer
