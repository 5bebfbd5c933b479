#pragma once
// Paths the programs of the installer family get from the host's command line: a
// Windows path of the machine stays as it is, a host path is made absolute so that
// its Windows path can be found (win32::WindowsPathOf).

#include <string>

namespace installer {

// "C:\..." (or "C:/..."), or a UNC path "\\server\...".
bool IsWindowsPath(const std::string& path);
// The absolute, normalised host path; "~/" is the home folder.
std::string HostAbsolute(const std::string& path);

}  // namespace installer
