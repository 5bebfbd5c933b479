/*
 * Finds earlier installations by reading each upgrade candidate's uninstall entry and checking
 * that the files it names are still on disk. FindPreviousVersion walks the candidates in order and
 * calls LookUp, which runs FindOldUninstallFile and copies out the results that function leaves in
 * RunState. The copy matters because RunState has one set of those fields, and the next lookup can
 * write over them. An empty folder marks a failed lookup; the other fields can then still hold an
 * earlier candidate's values.
 */
#include "installer/run/PreviousVersion.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallEntry.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// Takes off one pair of quotes, and only when both ends have one; the size test keeps a lone quote
// from counting as both ends.
std::string Unquoted(const std::string& text) {
    std::string result = Trim(text);
    if (result.size() >= 2 && result.front() == '"' && result.back() == '"')
        result = result.substr(1, result.size() - 2);
    return result;
}

struct Lookup {
    std::string Folder;
    std::string Command, UninstallerPath, DataFile;
};

Lookup LookUp(const std::string& candidate, HKEY root) {
    Lookup found;
    found.Folder = FindOldUninstallFile(candidate, root);
    found.Command = RunState.OldUninstallCommand;
    found.UninstallerPath = RunState.OldUninstallerPath;
    found.DataFile = RunState.OldUninstallDataFile;
    return found;
}

// An entry alone is no proof: a leftover whose data file or folder is gone does not count, nor
// does a data file whose path lacks the marker text.
bool Installed(const Lookup& found, bool folderExists) {
    return FileExists(found.DataFile) && Holds(UCase(found.DataFile), "QORMUN") && folderExists;
}

}  // namespace

std::string FindOldUninstallFile(const std::string& candidate, HKEY root) {
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    const std::string key = std::string(kUninstallKey) + "\\" + candidate;
    if (!RegKeyExists(root, key)) return "";
    if (!RegValueExists(root, key, "UninstallString") || RegistryValue.Text.empty()) return "";
    const std::string command = RegistryValue.Text;
    RunState.OldUninstallCommand = command;
    // The uninstaller's path may stand in quotes (it may hold blanks); older entries
    // have it bare.
    const std::size_t exe = UCase(command).find(".EXE");
    if (exe == std::string::npos) return "";
    std::size_t split = exe + 4;
    if (split < command.size() && command[split] == '"') ++split;
    RunState.OldUninstallerPath = Unquoted(command.substr(0, split));
    RunState.OldUninstallDataFile = Unquoted(command.substr(split));
    const std::string& dataFile = RunState.OldUninstallDataFile;
    if (!Holds(UCase(dataFile), ".DAT")) return "";
    const std::size_t slash = dataFile.rfind('\\');
    return slash == std::string::npos ? "" : dataFile.substr(0, slash);
}

void FindPreviousVersion(bool otherMode) {
    RunState.OldVersionFolder.clear();
    RunState.OldVersionName.clear();
    RunState.OldVersionUpgrader.clear();
    RunState.FoundVersionCount = 0;
    RunState.FoundVersions.clear();
    for (std::size_t i = 0; i < Setup.UpgradeCandidates.size(); ++i) {
        const UpgradeCandidate& candidate = Setup.UpgradeCandidates[i];
        Lookup found;
        if (Globals.InstallMode == 1) {
            found = LookUp(candidate.ProgramName, HKEY_LOCAL_MACHINE);
            // The second lookup serves only the log line; it may change RunState, but found keeps
            // the machine-wide result.
            if (found.Folder.empty() && !LookUp(candidate.ProgramName, HKEY_CURRENT_USER).Folder.empty())
                LogStep(" - Skipped the older version " + candidate.ProgramName +
                        " registered only for the current user: an all-users install does not run it");
        } else {
            found = LookUp(candidate.ProgramName, otherMode ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
        }
        const bool folderExists = !found.Folder.empty() && FolderExists(found.Folder);
        if (!found.Folder.empty() && found.Folder.back() == '\\') found.Folder.pop_back();
        if (!Installed(found, folderExists)) continue;
        ++RunState.FoundVersionCount;
        // Positions count from 1, so the first candidate is stored as 1.
        RunState.FoundVersions.push_back(static_cast<int>(i) + 1);
        if (RunState.FoundVersionCount != 1) continue;
        RunState.OldUninstallCommand = found.Command;
        RunState.OldUninstallDataFile = found.DataFile;
        RunState.OldUninstallerPath = found.UninstallerPath;
        RunState.OldVersionFolder = found.Folder;
        RunState.OldVersionName = candidate.ProgramName;
        RunState.OldVersionUpgrader = candidate.RunProgram;
    }
}

}  // namespace installer
