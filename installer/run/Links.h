#pragma once
// The install run's links step: the shortcuts of the setup definition's LINKS section,
// each in a folder or in a location named by a keyword (desktop, start menu, programs
// menu, startup folder, for all users or the current user). A link this run makes is
// recorded for the uninstaller; a link it cannot make is logged and reported once.

#include <string>

namespace installer {

// A link's target or icon naming the program's uninstaller.
inline constexpr const char* kUninstallProgram = "<UNINSTALLPROGRAM>";

void ProcessLinks();

// Writes one link file: an Internet shortcut when web is set, else a shell link.
// iconIdx and showCmd are numbers as text (a text that is no number raises 13).
void CreateLink(const std::string& lnkFile, const std::string& exeFile, const std::string& workDir,
                const std::string& exeArgs, const std::string& iconFile, const std::string& iconIdx,
                const std::string& showCmd, bool web);

// A patch install's link to its uninstaller, in the programs group of the version it
// patches (unless PATCHNOUNINSTALLLINK:).
void AddPatchUninstallLink();

}  // namespace installer
