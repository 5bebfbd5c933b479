#pragma once
// A folder of this installer run for the helper programs it places and starts (the
// animation helper, the update helper) and the files it hands them. It is made fresh
// under TempFolder, so nothing another user or an earlier run left there is ever run,
// and removed with its files when the installer ends.

#include <string>

namespace installer {

// The folder (no trailing backslash), made at the first call; empty when TempFolder
// is unknown or no new folder could be made.
std::string RunHelperFolder();

// Deletes the folder's files and the folder; nothing when none was made.
void DeleteRunHelperFolder();

// Deletes the folders that other runs left in TempFolder (they were killed): only while
// this installer holds the machine's turn (InstallerTurn.h), when no other run is alive.
void DeleteLeftRunHelperFolders();

}  // namespace installer
