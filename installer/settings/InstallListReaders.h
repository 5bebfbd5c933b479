#pragma once
// The readers of the install lists, run by the second parse pass. Each empties its
// list, reads its section's content lines into Setup and sets the list's counter.
// Faults throw ParseFault (250, 251, 255); refusals end the installer.

namespace installer {

constexpr int kFaultRecursiveUninstallFile = 250;    // "<RECURSIVE" in UNINSTALLFILES
constexpr int kFaultWildcardIntoSystemFolder = 251;  // a "*." copy line into the system folder

// INSTALL, UPGRADEFILES, LINKS, REGISTRY, UNINSTALLFILES and UNINSTALLREGISTRY, in this order.
void ReadInstallLists();
// RUNPROGRAMS and UNINSTALLRUNPROGRAMS.
void ReadRunProgramLists();

void ReadInstallSection();
void ReadUpgradeFilesSection();
void ReadLinksSection();
void ReadRegistrySection();
void ReadUninstallFilesSection();
void ReadUninstallRegistrySection();
void ReadRunProgramsSection();
void ReadUninstallRunProgramsSection();

// A copy line that puts a wildcard into the system folder (error 251).
bool CopiesWildcardIntoSystemFolder(const class DefinitionLine& line);

}  // namespace installer
