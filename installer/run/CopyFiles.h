#pragma once
// The file copy step of the install run: puts every file record of the setup
// definition into place, records what it installed (InstallRecords.InstalledFiles,
// CreatedFolders) and logs every decision. Ends the install with exit code 35
// (RunState.CopyAborted, returning) when files to install already exist in the program
// folder, and with exit code 3 (through the failure path, not returning) when a strict
// record fails.

namespace installer {

void CopyFiles();

}  // namespace installer
