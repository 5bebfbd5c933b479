#pragma once
// The rollback's steps, one per kind of record the install run keeps, each taking back
// its records and forgetting them. RollbackInstall calls them in the order of its
// table (Rollback.cpp); a step that records something new gets its own function here
// and its own line there, in the order its changes must be undone. Each step passes
// its failures over.

#include <string>

namespace installer {

// Set by a step that left a file to the next restart (a replaced file in use): the
// folders that hold it go after that restart.
extern bool RollbackLeftWorkToRestart;

// Removes the folder now or, after RollbackLeftWorkToRestart, at the next restart.
void RemoveFolderNowOrAtRestart(const std::string& folder);

// Deletes a file the run made, a read-only one too; a program that runs goes at the
// next restart, a file held open stays with its attributes (RollbackFiles.cpp).
void DeleteMadeFile(const std::string& path);

// The patch's uninstall command in the patched program's file, taken out again
// (RollbackPatch.cpp).
void RollBackPatchHook();

// The permissions the run changed, put back from its backups, the last first; the
// account rights it changed, changed back (RollbackSecurity.cpp).
void RollBackPermissions();
void RollBackAccountRights();

// The run's registry undo lines, from the last to the first (RollbackRegistry.cpp).
void RollBackRegistryLines();

// Files the run made besides the copied ones: its links, the intermediary helper and
// other extra uninstall files, its uninstall definition file and the uninstaller it
// copied (RollbackFiles.cpp).
void RollBackMadeFiles();
// The scheduled tasks the run created, the last first, each stopped and deleted
// (RollbackTasks.cpp).
void RollBackCreatedTasks();
// The replacements the run left to the next restart, taken back with their pending
// copies, "Qormregisf.dat" lines, RunOnce value and helper program (RollbackRestart.cpp).
void RollBackRestartWork();
// The installed files, from the last to the first; a shared library only with its last
// count, unregistered first (RollbackFiles.cpp).
void RollBackInstalledFiles();

// The system files the run replaced, put back and registered; then the overwritten
// files (RollbackBackups.cpp).
void RollBackSystemBackups();
void RollBackOverwrittenFiles();

// The temporary helper files, the program folder the run made with every file in it,
// then every folder the run created, deepest first, each only when empty
// (RollbackFolders.cpp).
void RemoveTemporaryFiles();
void RemoveMadeFolders();

// The System Restore point the run made (Rollback.cpp).
void RemoveRestorePoint();

}  // namespace installer
