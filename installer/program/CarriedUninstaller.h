#pragma once
// The uninstaller program that the installer carries as its resource 5 (RT_RCDATA),
// built into the installer program itself.

namespace installer {

// Registers the carried uninstaller as the installer's own resource 5.
void RegisterCarriedUninstaller();

}  // namespace installer
