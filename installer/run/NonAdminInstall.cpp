// Whether a current-user install is possible.
#include <optional>

#include "installer/common/DownloadHelper.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/VbText.h"
#include "installer/common/cVersion.h"
#include "installer/run/LinkLocations.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/PreviousVersion.h"
#include "installer/run/UninstallDataFileReader.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Shell.h"

namespace installer {

namespace {

// Windows 98 and Me share platform 1 and major version 4, but their minor versions are 10 and 90,
// so they pass.
bool Windows95() { return OsInfo.OsPlatformId == 1 && OsInfo.OsMajorVersion == 4 && OsInfo.OsMinorVersion == 0; }

// An unset Windows folder is left out of the search. The tag is looked for without its closing
// bracket, so longer tags with the same beginning count too.
bool WritesSystemFolders() {
    for (const InstallFileItem& record : Setup.InstallFiles) {
        const std::string target = UCase(record.Target);
        if ((!Folders.WindowsFolder.empty() && Holds(target, UCase(Folders.WindowsFolder))) ||
            Holds(target, "<SYSTEMFOLDER"))
            return true;
    }
    return false;
}

// An old update module needs the Internet control, which a current user cannot add.
bool UpdateModuleLacksControl() {
    // Blocks only when the module exists, its version can be read and is 1.x, and the control is
    // missing. A missing module or an unreadable version does not stop the install.
    const std::string module = DownloadHelperPath();
    if (!FileExists(module)) return false;
    cVersion reader;
    reader.SetFileName(module);
    return reader.VersionInfoSuccess && reader.FileMajor == 1 && !FileExists(Folders.SystemFolder + "\\MSINET.OCX");
}

std::string UserAppDataFolder() {
    if (!Globals.ImpersonationInstall) return GetSpecialFolder(CSIDL_APPDATA, 0);
    // The folder has to be asked for between the two impersonation calls to be that user's own,
    // and it is kept in a local so that the impersonation ends before the return.
    BeginImpersonation();
    const std::string folder = GetSpecialFolder(CSIDL_APPDATA, 0);
    EndImpersonation();
    return folder;
}

void ClearFoundVersion() {
    RunState.OldVersionName.clear();
    RunState.OldUninstallCommand.clear();
    RunState.OldUninstallDataFile.clear();
    RunState.OldUninstallerPath.clear();
    RunState.OldVersionFolder.clear();
    RunState.OldVersionUpgrader.clear();
    RunState.FoundVersionCount = 0;
    RunState.FoundVersions.clear();
}

// An old version installed for all users (or by this very account as administrator)
// cannot be upgraded by a current-user install.
bool OldVersionAllowsNonAdmin() {
    // A version found by this first search is judged by write access to its folder alone. Only
    // without one does the second search run, and its find is judged by the install mode and user
    // recorded in its uninstall file.
    FindPreviousVersion(false);
    if (!RunState.OldVersionName.empty()) return CanWriteToFolder(RunState.OldVersionFolder);
    FindPreviousVersion(true);
    if (RunState.OldVersionName.empty()) return true;
    // A file without a mode gives -999, which matches neither test below and so does not block.
    const auto usedMode = UninstallFileValue(RunState.OldUninstallDataFile, "USEDINSTALLMODE:");
    const int mode = usedMode ? static_cast<int>(Val(*usedMode)) : -999;
    const std::string user = UninstallFileValue(RunState.OldUninstallDataFile, "INSTALLED_UNDER_USER:").value_or("");
    if (mode >= 1 && mode <= 3) return false;
    if (mode == 100 && !user.empty() && user == Impersonation.ProcessUser) return false;
    // The second search's find does not block, but must not stay in RunState as the version to
    // upgrade. An example is mode 100 recorded under another user. It is cleared and the first
    // search repeated, so that RunState holds that search's result again.
    ClearFoundVersion();
    FindPreviousVersion(false);
    return true;
}

// "C:\App\x.dll" gives "C:\App"; a path without a backslash gives an empty text.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// One key outside the current user's hive is enough to refuse. The hive must be written out in
// full, and empty lists pass.
bool RegistryItemsPerUser() {
    auto perUser = [](const std::string& key) { return Holds(UCase(key), "HKEY_CURRENT_USER"); };
    for (const std::string& key : Setup.CreateKeys)
        if (!perUser(key)) return false;
    for (const std::string& key : Setup.DeleteKeys)
        if (!perUser(key)) return false;
    for (const DeleteValueItem& item : Setup.DeleteValues)
        if (!perUser(item.Key)) return false;
    for (const SetKeyValueItem& item : Setup.SetKeyValues)
        if (!perUser(item.Key)) return false;
    return true;
}

}  // namespace

// Besides the answer this leaves state behind: NonAdminBaseFolder is set early and stays set even
// when a later check refuses, and the search for an old version fills RunState.
bool CanInstallAsNonAdmin() {
    if (Windows95() || WritesSystemFolders() || UpdateModuleLacksControl()) return false;
    if (CanWriteToFolder(StartChecks.ProgramFilesFolder))
        StartChecks.NonAdminBaseFolder = StartChecks.ProgramFilesFolder;
    else
        StartChecks.NonAdminBaseFolder = UserAppDataFolder();
    if (StartChecks.NonAdminBaseFolder.empty()) return false;
    const std::string type = Setup.InstallType;
    if ((type == "ApplicationWithUpgradeSupport" || type == "UpgradeOnly" || type == "Patch") &&
        !OldVersionAllowsNonAdmin())
        return false;
    // Targets below <PROGRAMFOLDER> are not tested here; for the others the user must be able to
    // write to the folder that holds the file.
    for (const InstallFileItem& record : Setup.InstallFiles)
        if (!record.Target.empty() && !Holds(UCase(record.Target), "<PROGRAMFOLDER>") &&
            !CanWriteToFolder(FolderOf(record.Target)))
            return false;
    if (!RegistryItemsPerUser()) return false;
    // Comes after the last check, so a refusal leaves the link locations as they were.
    if (!Setup.Links.empty()) ApplyLinkLocationChoice(1);
    return true;
}

}  // namespace installer
