// Removal steps that are built later, one per line; each moves out of this file when
// its step is built.
#include "uninstaller/removal/RemovalPending.h"

namespace uninstaller {

// clang-format off
void RemoveInstalledFiles() {}
void RemoveProgramFolders() {}
void ScheduleDeleteAtRestartWin9x(const std::string&, const std::string&) {}
void SelectRegistryViewFor64BitMode() {}
void SelectRegistryItemView() {}
void RestoreRegistryKeys() {}
void RestoreRegistryValues() {}
void DeleteRegistryValues() {}
void DeleteRegistryKeys() {}
void CloseConflictingProcesses() {}
void ProcessUninstallTasks() {}
void RunUninstallPrograms() {}
void ProcessAclCustomLines() {}
void RestoreAccountRights() {}
void RestoreOverwrittenFiles() {}
void RestoreSystemFileBackups() {}
void DeleteSystemFileBackups() {}
void RunAfterRestartPass(const std::string&, bool) {}
// clang-format on

}  // namespace uninstaller
