#pragma once
// What the installer learns of the system at start-up: the Windows version values
// (OsInfo) and the system folders (Folders). The uninstaller links the same
// GetOsVersionInfo.

#include <cstdint>
#include <string>
#include <string_view>

#include "installer/common/InstallerGlobals.h"
#include "win32/Processes.h"

namespace installer {

// Sets OsInfo from GetVersionEx, IsWow64 and the installer's command line ("/TESTXP64"
// behaves as 64-bit Windows XP). Never fails: a failing query leaves the numbers 0.
void GetOsVersionInfo(std::string_view commandLine = GetCommandLine());

// The readable name with its service-pack suffix for a version record; empty when
// the version is not one the installer knows.
std::string WindowsNameOf(const WindowsVersionValues& os);

// Sets Folders; owner 1: the start form owns the special-folder queries, else the
// classic install form. Every folder has a fixed fall-back. GetOsVersionInfo first.
void DetectSystemFolders(std::int16_t owner);

}  // namespace installer
