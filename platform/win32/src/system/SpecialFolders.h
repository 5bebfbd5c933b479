#pragma once
// Windows 7's folder layout for the profile's Windows folder and accounts.

#include <optional>
#include <string>
#include <vector>

#include "win32/SystemProfile.h"

namespace win32::system {

// The folder of csidl (without CSIDL_FLAG_ bits) for the user; empty if it has none or
// the profile removed it.
std::optional<std::string> SpecialFolderPath(int csidl, const Account& user, const SystemProfile& p);
// Every CSIDL with a file-system folder.
const std::vector<int>& FolderCsidls();
// "C:\Program Files" or "C:\Program Files (x86)" as this program sees it.
std::string ProgramFilesFolder(const SystemProfile& p, bool x86);
std::string SystemDrive(const SystemProfile& p);  // "C:"

}  // namespace win32::system
