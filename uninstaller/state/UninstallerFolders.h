#pragma once
// The system folders the uninstaller works with (State's TempFolder, WindowsFolder,
// SystemFolder, SysWow64Folder), without trailing backslashes.

namespace uninstaller {

// The shell's folders first, then the system's calls, then "C:\WINDOWS",
// "C:\WINDOWS\SYSTEM" and "C:\WINDOWS\TEMP".
void DetectUninstallerFolders();

}  // namespace uninstaller
