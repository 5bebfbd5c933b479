#pragma once
// What the install run and the file copy step call of the steps that are built later.
// Each routine is defined, empty, in InstallRunPending.cpp until its step is built.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace installer {

void CheckRunningProcesses();
void InUseProcess(std::int16_t number, const std::string& source, const std::string& target, bool writeList, bool is64,
                  bool noRegistration);
void CopyWildcardRecord(std::size_t record);
void RestoreLeftoverUpgradeData();
bool PrepareUpgrade();
void FinishUpgrade();
void PatchOtherUninstallFile();
void UpdatePatchList();
void ProcessScheduledTasks();
void RunScheduledTasks();
void PrepareNoUacTasks();
void PointNoUacLinks();
void ProcessRunPrograms();
// A console or MS-DOS program (by its image header).
bool IsConsoleProgram(const std::string& program);
// The console session's processes that run at medium integrity: executable names and
// decimal ids; false when they cannot be listed.
bool ListProcessesMediumIL(std::vector<std::string>& names, std::vector<std::string>& ids);
std::string GetManifestExecutionLevel(const std::string& program);
// The finish actions: the program of OPENPROGRAM, the README of OPENREADME.
void RunFinishProgram();
void OpenReadme();

}  // namespace installer
