#pragma once
// The uninstaller program's own version (VB's App.Major and App.Minor).

namespace uninstaller {

constexpr int kUninstallerMajorVersion = 1;
constexpr int kUninstallerMinorVersion = 0;

}  // namespace uninstaller
