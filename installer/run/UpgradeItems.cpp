// The upgrade items' paths: relative ones completed with the old and the new folder,
// sources in Program Files taken from their VirtualStore twins where Windows kept the
// user's changes, and the authoring program's wizard images sent to the user's projects.
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Upgrade.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

constexpr int kLocalAppDataFolder = 0x1C;
constexpr int kDocumentsFolder = 5;

struct VirtualStoreRoots {
    std::string first;   // empty: none
    std::string second;  // the "(x86)" root when both exist
};

std::string LocalAppDataFolder() {
    // Under impersonation the folder must be asked for between Begin and End; outside them the
    // answer would be for the account the installer runs under, not for the impersonated user.
    if (!Globals.ImpersonationInstall) return GetSpecialFolder(kLocalAppDataFolder, 0);
    LogStep(" - Starting Impersonation");
    BeginImpersonation();
    const std::string folder = GetSpecialFolder(kLocalAppDataFolder, 0);
    LogStep(" - Ending Impersonation");
    EndImpersonation();
    return folder;
}

VirtualStoreRoots FindVirtualStoreRoots() {
    const std::string base = WithoutTrailingBackslash(LocalAppDataFolder());
    if (base.empty()) return {};
    const std::string plain = base + "\\VirtualStore\\Program Files";
    const std::string x86 = base + "\\VirtualStore\\Program Files (x86)";
    const bool hasPlain = FolderExists(plain);
    const bool hasX86 = FolderExists(x86);
    // A lone "(x86)" root moves into first, so an empty first means that there is no root at all.
    // PrepareUpgradeItems tests only that field.
    if (hasPlain) return {plain, hasX86 ? x86 : ""};
    return {hasX86 ? x86 : "", ""};
}

// Relative to base: "name" becomes base\name, "\name" base\name; "\\server" and
// "C:..." stay.
std::string Completed(const std::string& path, const std::string& base) {
    // Tested first, so a path with a drive letter is never joined to base. With base C:\App,
    // "a.ini" and "\a.ini" both become C:\App\a.ini.
    if (path.find(':') != std::string::npos) return path;
    if (!StartsWith(path, "\\")) return base + "\\" + path;
    if (!StartsWith(path, "\\\\")) return base + path;
    return path;
}

void TakeVirtualStoreTwin(UpgradeFileItem& item, const VirtualStoreRoots& roots) {
    const std::string& old = RunState.OldVersionFolder;
    const std::string lastPart = old.substr(old.rfind('\\') + 1);
    std::string twin = roots.first + "\\" + lastPart;
    if (!FolderExists(twin) && !roots.second.empty()) twin = roots.second + "\\" + lastPart;
    const std::size_t nameAt = item.FromPath.rfind('\\');
    const std::string sourceFolder = item.FromPath.substr(0, nameAt);
    const std::string name = item.FromPath.substr(nameAt + 1);
    const std::string relative = sourceFolder.size() > old.size() ? sourceFolder.substr(old.size()) : "";
    // A single file is swapped only when its twin exists, a pattern as soon as the twin's folder
    // exists. Otherwise the item keeps its path.
    if (item.FromPath.find("*.") == std::string::npos) {
        if (FileExists(twin + relative + "\\" + name)) item.FromPath = twin + relative + "\\" + name;
    } else if (FolderExists(twin + relative)) {
        item.FromPath = twin + relative + "\\" + name;
    }
}

}  // namespace

void PrepareUpgradeItems() {
    // VirtualStore came with Windows Vista, which is version 6.0; earlier systems have no twins to
    // look for.
    const bool vista = OsInfo.OsMajorVersion >= 6;
    const VirtualStoreRoots roots = vista ? FindVirtualStoreRoots() : VirtualStoreRoots{};
    // Completes the paths first, because the comparisons below need full source paths: a relative
    // one would not contain the old folder.
    for (UpgradeFileItem& item : Setup.UpgradeFiles) {
        item.FromPath = Completed(item.FromPath, RunState.OldVersionFolder);
        item.ToPath = Completed(item.ToPath, Install.ProgramPath);
    }
    if (roots.first.empty() || Setup.NOVIRTUALSTOREPROCESS) return;
    const std::string old = UCase(RunState.OldVersionFolder);
    const std::string programFiles = UCase(StartChecks.ProgramFilesFolder);
    // Twins are considered only for an old version installed under Program Files.
    if (programFiles.empty() || !Holds(old, programFiles)) return;
    for (UpgradeFileItem& item : Setup.UpgradeFiles)
        if (Holds(UCase(item.FromPath), old)) TakeVirtualStoreTwin(item, roots);
}

void RelocateWizardImageItems() {
    const std::string documents = WithoutTrailingBackslash(GetSpecialFolder(kDocumentsFolder, 0));
    if (documents.empty()) return;
    const std::string old = UCase(RunState.OldVersionFolder);
    for (UpgradeFileItem& item : Setup.UpgradeFiles) {
        const std::string upper = UCase(item.ToPath);
        // Example: C:\App\_WizardImages\a.bmp keeps "\_WizardImages\a.bmp" and gets the projects
        // folder in front of it. Only destinations that lie in the old version's folder are moved.
        // The position comes from the upper-case copy and is used on the original text, which has
        // the same length.
        const std::size_t images = upper.find("\\_WIZARDIMAGES");
        if (images != std::string::npos && Holds(upper, old))
            item.ToPath = documents + "\\Qorm Setup Projects" + item.ToPath.substr(images);
    }
}

}  // namespace installer
