#pragma once
// What the install run and the file copy step call of the steps that are built later.
// Each routine is defined, empty, in InstallRunPending.cpp until its step is built.

#include <cstddef>
#include <cstdint>
#include <string>

namespace installer {

// Who asks the versioned-file procedures: a system-folder file, a single record's
// DLL/OCX file, or a file of a wildcard record.
enum class VersionedCaller { System, Single, Wildcard };

void WriteLogHeader(bool shortForm);
void RunPreinstallPrerequisites();
void CheckRunningProcesses();
bool BeginRestorePoint(const std::string& description, int type);
bool EndRestorePoint();
// -1 source older, 0 the same, 1 source newer (version texts "a.b.c.d").
int CompareVersions(const std::string& source, const std::string& target);
void ExistingVersionedFile(std::size_t record, VersionedCaller caller);
void NewVersionedFile(std::size_t record, VersionedCaller caller);
void InUseProcess(std::int16_t number, const std::string& source, const std::string& target, bool writeList, bool is64,
                  bool noRegistration);
void CopyWildcardRecord(std::size_t record);
void RollbackInstall();
void RestoreLeftoverUpgradeData();
bool PrepareUpgrade();
void FinishUpgrade();
void PatchOtherUninstallFile();
void UpdatePatchList();
void ProcessAccountRights();
void ProcessScheduledTasks();
void RunScheduledTasks();
void PrepareNoUacTasks();
void PointNoUacLinks();
void ProcessLinks();
// mode 1: every link to the current user's locations.
void ApplyLinkLocationChoice(int mode);
void CreatePatchUninstallLink();
void ProcessPermissions();
void ProcessRunPrograms();
std::string GetManifestExecutionLevel(const std::string& program);

}  // namespace installer
