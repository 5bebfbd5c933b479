#pragma once
// The uninstaller's forms behind the hooks of the start and the removal run
// (FormHooks.h, Notice2.h).

namespace uninstaller {

// Registers the forms' resources and installs the forms as the hooks.
void InstallUninstallerForms();

}  // namespace uninstaller
