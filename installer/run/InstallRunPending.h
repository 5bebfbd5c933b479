#pragma once
// What the install run and the file copy step call of the steps that are built later.
// Each routine is defined, empty, in InstallRunPending.cpp until its step is built.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace installer {

void InUseProcess(std::int16_t number, const std::string& source, const std::string& target, bool writeList, bool is64,
                  bool noRegistration);
void CopyWildcardRecord(std::size_t record);
void RestoreLeftoverUpgradeData();
bool PrepareUpgrade();
void FinishUpgrade();
void PatchOtherUninstallFile();
void UpdatePatchList();
void PrepareNoUacTasks();
void PointNoUacLinks();

}  // namespace installer
