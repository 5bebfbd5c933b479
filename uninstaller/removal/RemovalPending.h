#pragma once
// The removal steps that the start and the removal run call and that are built later
// (files and folders, registry, programs, tasks, rights and permissions, backups, the
// after-restart pass). Each is defined, one line, in RemovalPending.cpp until its step
// is built.

#include <string>

namespace uninstaller {

// Files and folders
void RemoveInstalledFiles();
void RemoveProgramFolders();
// Windows 9x: "WinInit.ini" for a file, a "DELETE:" line of the own list for a folder.
void ScheduleDeleteAtRestartWin9x(const std::string& source, const std::string& target);

// Registry
void SelectRegistryViewFor64BitMode();
void SelectRegistryItemView();
void RestoreRegistryKeys();
void RestoreRegistryValues();
void DeleteRegistryValues();
void DeleteRegistryKeys();

// Programs, processes, tasks, rights and permissions
void CloseConflictingProcesses();
void ProcessUninstallTasks();
void RunUninstallPrograms();
void ProcessAclCustomLines();
void RestoreAccountRights();

// Backed-up files
void RestoreOverwrittenFiles();
void RestoreSystemFileBackups();
void DeleteSystemFileBackups();

// "/PROCREG:" folder ["/PROCUN"]: the pass after a restart.
void RunAfterRestartPass(const std::string& folder, bool ownList);

}  // namespace uninstaller
