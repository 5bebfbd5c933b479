#pragma once
// Upgrading an older installation: the install run saves the files the user keeps (the
// UPGRADEFILES items) into TempFolder\QormUpgradeTemp with the list "upgfilelist.dat",
// removes the old version through its own uninstaller, copies the new files and puts
// the saved ones into the new installation. A failed upgrade, a rollback or the next run
// of the same NAME + VERSION puts them back where they came from.
//
// Index
//   Run steps ........ RestoreLeftoverUpgradeData, PrepareUpgrade, FinishUpgrade, TellUpgrade
//   Saved files ...... SaveUpgradeFiles, RestoreUpgradeFiles, ReadUpgradeMarker
//   Old version ...... CollectOldUninstallFiles ... RelocateWizardImageItems
//   Waiting .......... UninstallWaitLimit_s

#include <cstdint>
#include <string>

namespace installer {

// ---- Run steps ----
// Step 7: saved files of an earlier failed run of this NAME + VERSION go back to their
// original places before anything else.
void RestoreLeftoverUpgradeData();
// Step 8 (upgrade runs): saves the upgrade files and removes the old version; ends the
// installer with 8, 9, 10 or 13. True when upgrade files were saved.
bool PrepareUpgrade();
// Step 18 (upgrade runs): the saved files into the new installation, the external
// upgrade program as the first run-program item.
void FinishUpgrade();
// The rollback's parts: saved files of this NAME + VERSION back to their original places;
// and those already put into the new installation, before its files are removed.
void RestoreSavedUpgradeFiles();
void ReturnRestoredUpgradeFiles();
// The caption line and, unless the run is silent, a notice.
void TellUpgrade(const std::string& text);

// ---- Saved files ----
// TempFolder + "\QormUpgradeTemp".
std::string UpgradeTempFolder();

enum class RestoreTo : std::int16_t { NewInstallation = 0, OriginalPlaces = 1 };

// Copies every upgrade item into folder as "1.dat", "2.dat" ... and lists it; an
// original goes (unless UPGRADELEAVEOLD:) only after its copy is verified.
void SaveUpgradeFiles(const std::string& folder);
// Puts the listed files back, each copied beside its destination and renamed over it.
// A line whose copy failed stays in the list with its saved file; the list and the
// folder go when no line is left. Only a folder of this account is read.
void RestoreUpgradeFiles(const std::string& folder, RestoreTo mode);
// The trimmed first line of the folder's list: NAME + VERSION of the run that saved it;
// empty when it cannot be read or the folder belongs to another account.
std::string ReadUpgradeMarker(const std::string& folder);
// Whether this account owns the folder (its own user, or the administrators when this
// process is an elevated administrator).
bool OwnedByThisAccount(const std::string& folder);

// ---- Old version ----
// Completes relative item paths with the old and new folders; sources take their
// VirtualStore twins.
void PrepareUpgradeItems();
// RunState.OldFileList: the old uninstall definition file and those its RUNPROGRAMS
// lines name (patches), each copied as TempFolder\qormun-aff-<n>.dat.
void CollectOldUninstallFiles();
// TempFolder\qormun-cf.dat: the folders the old setups created that still exist.
void CollectOldCreatedFolders();
// Folders of qormun-cf.dat that hold folder become this run's created folders; the list
// goes afterwards.
void AdoptOldCreatedFolders(const std::string& folder);
// The list goes when no kept file was put into the new installation to adopt it.
void ForgetOldCreatedFolders();
// The copies and the list above, of this run (the rollback), or every one in TempFolder
// (of runs that were killed).
void DeleteOldVersionCopies(bool everyOne);
// The old REGISTRY section's lines (but the uninstall entries' DELETEKEY) join
// CarriedRegistryLines; an unreadable file ends the installer with 13.
void CarryOldRegistryLines(const std::string& oldFile);

enum class OldRemoveFolder : std::int16_t { Unreadable = 0, Keep = 1, Remove = 2 };
OldRemoveFolder ReadOldRemoveFolderFlag();
// Whether one of the old uninstall definition files lists the path as installed.
bool IsOldInstalledFile(const std::string& path);
// Upgrades of the authoring program: wizard image items go to the user's projects.
void RelocateWizardImageItems();

// ---- Waiting ----
// Seconds to wait for the old uninstaller's working copy, from the length of the old
// uninstall definition file.
int UninstallWaitLimit_s(long long length_bytes);

}  // namespace installer
