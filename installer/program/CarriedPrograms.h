#pragma once
// The programs that the installer carries as its resources, built into the installer
// program itself: the uninstaller (resource 5, RT_RCDATA) and the intermediary helper
// that links without an elevation prompt start (resource 12, type "INTERMEDIARY").

namespace installer {

// Registers both as the installer's own resources.
void RegisterCarriedPrograms();

}  // namespace installer
