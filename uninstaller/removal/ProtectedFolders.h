#pragma once
// The folders an uninstall never empties, removes, walks or lists as created, whatever
// its definition file says: drive roots, the Windows, system and SysWOW64 folders, the
// temp folder, both Program Files folders, the profiles folder and each profile in it,
// and the shell's special folders. Every guard compares normalised paths (absolute, no
// "." or "..", no trailing backslash), so no spelling of a path slips past it.

#include <string>

namespace uninstaller {

// NormalizeWindowsPath's form; empty for a malformed path.
std::string NormalisedPath(const std::string& path);

// Whether the folder is one of the protected folders (a malformed path counts as one).
bool IsProtectedFolder(const std::string& folder);

// Whether path is folder or lies below it (normalised, case-insensitive, by whole
// components: "C:\AB" is not inside "C:\A").
bool LiesInside(const std::string& path, const std::string& folder);

}  // namespace uninstaller
