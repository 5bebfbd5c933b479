/*
 * Turns the "<TO>" lines of INSTALL and UPGRADEFILES into the copy lists in Setup. For INSTALL,
 * mode lines set values that apply to the copy lines below them, and CopyItem splits each copy
 * line, strips its registration marker and completes the target. Both readers refuse a wildcard
 * copy into the system folder before storing the line. UninstallerFileName must be known before
 * INSTALL is read, because it decides whether the list begins with a reserved entry.
 */
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/settings/InstallListReaders.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"
#include "installer/common/InstallFormState.h"

namespace installer {

namespace {

// Cuts a registration marker off the end of the target; true when it was there.
bool CutMarker(std::string& target, std::string_view marker) {
    const auto at = UCase(target).find(marker);
    if (at == std::string::npos) return false;
    // Whatever follows the marker goes with it.
    target.erase(at);
    return true;
}

std::string WithoutLeadingBackslash(std::string path) {
    if (path.starts_with('\\')) path.erase(0, 1);
    return path;
}

std::string AfterLastBackslash(const std::string& path) {
    const auto at = path.rfind('\\');
    return at == std::string::npos ? path : path.substr(at + 1);
}

// source<TO>target[<NOREG>|<REG32>|<REG64>]
InstallFileItem CopyItem(const DefinitionLine& line, std::int16_t errorMode, std::int16_t overwriteMode) {
    const std::size_t to = line.Find("<TO>");
    const std::string sourceText = CutTrimmed(line, 0, to);
    std::string target = CutTrimmed(line, to + 4);
    InstallFileItem item;
    // With several markers the leftmost wins: "<NOREG><REG32>" loses the second in the first cut
    // and gives 1, while "<REG32><NOREG>" is first set to 1 and then to 2. The markers must be
    // gone before the folder test below, which looks for ">".
    if (CutMarker(target, "<NOREG>")) item.RegisterMode = 1;
    if (CutMarker(target, "<REG32>")) item.RegisterMode = 2;
    if (CutMarker(target, "<REG64>")) item.RegisterMode = 3;

    item.Source =
        sourceText.starts_with('\\') ? Install.InitCurrentDir + sourceText : Install.InitCurrentDir + "\\" + sourceText;
    // The marker stays in Source for the copy step; the name that completes a folder
    // target goes without it.
    std::string fileName = AfterLastBackslash(item.Source);
    // A name that begins with the marker is left whole, since cutting it would leave nothing;
    // "*.*<RECURSIVE>" becomes "*.*".
    if (const auto recursive = UCase(fileName).find("<RECURSIVE>"); recursive != std::string::npos && recursive > 0)
        fileName.erase(recursive);

    // A target that is only a macro names a folder: "a.dll" to "<SYSTEMFOLDER32BIT>" becomes
    // "<SYSTEMFOLDER32BIT>\a.dll".
    const bool macroFolder = target.find('\\') == std::string::npos && Holds(target, ">");
    // A wildcard source needs a wildcard target: "*.txt" to "C:\Docs" becomes "C:\Docs\*.txt".
    // Without a wildcard, "C:\Docs" would be taken as the full name of the target file.
    const bool wildcardIntoFolder = Holds(fileName, "*.") && !Holds(AfterLastBackslash(target), "*.");
    item.Target = target;
    if (macroFolder || wildcardIntoFolder) item.Target += (target.ends_with('\\') ? "" : "\\") + fileName;
    item.ErrorMode = errorMode;
    item.OverwriteMode = overwriteMode;
    return item;
}

}  // namespace

bool CopiesWildcardIntoSystemFolder(const DefinitionLine& line) {
    // The whole line is searched, so the system folder counts on the source side too. An empty
    // folder name is left out because an empty search text would be found in any line.
    if (!line.Has("*.")) return false;
    const std::string systemFolder = UCase(Folders.SystemFolder);
    return (!systemFolder.empty() && line.Has(systemFolder)) || line.Has("<SYSTEMFOLDER32BIT>") ||
           line.Has("<SYSTEMFOLDER64BIT>");
}

void ReadInstallSection() {
    Setup.InstallFiles.clear();
    Setup.UninstallerEntryReserved = 0;
    // These live outside the callback so that a mode stays in force until a later line changes it.
    std::int16_t errorMode = 1;
    std::int16_t overwriteMode = 0;
    bool copyLineSeen = false;
    ReadSection(Block::INSTALL, [&](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        if (auto v = line.Value("ERRORGENERATE:")) errorMode = NumberValue(*v);
        if (auto v = line.Value("OVERWRITE:")) overwriteMode = NumberValue(*v);
        if (!line.Has("<TO>")) return number;
        if (CopiesWildcardIntoSystemFolder(line)) throw ParseFault{kFaultWildcardIntoSystemFolder};
        // The first copy line triggers an empty entry at the head of the list, which keeps index 0
        // for the uninstaller. The flag prevents a second one.
        if (!copyLineSeen && !Setup.UninstallerFileName.empty()) {
            AddListEntry(Setup.InstallFiles, InstallFileItem{"", "", 1, 0, 0}, kMaxInstallFiles);
            Setup.UninstallerEntryReserved = 1;
        }
        copyLineSeen = true;
        // The internet update module has an install step of its own.
        if (Holds(UCase(CutText(line, 0, line.Find("<TO>"))), "QORMINTERNETUPDATER.EXE")) return number;
        AddListEntry(Setup.InstallFiles, CopyItem(line, errorMode, overwriteMode), kMaxInstallFiles);
        return number;
    });
    // The reserved entry is included in this count. A section whose only copy line is the update
    // module therefore ends with 1 against 1, and one without copy lines with 0 against 0; both
    // raise the fault.
    Setup.InstallFileCount = static_cast<std::int16_t>(Setup.InstallFiles.size());
    // The uninstaller's own entry alone installs nothing: that is no copy line either.
    if (Setup.InstallFileCount == Setup.UninstallerEntryReserved) throw ParseFault{kFaultGeneral};
}

// from<TO>to, both kept as written but for one leading backslash.
void ReadUpgradeFilesSection() {
    Setup.UpgradeFiles.clear();
    ReadSection(Block::UPGRADEFILES, [](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        const std::size_t to = line.Find("<TO>");
        if (to == kNowhere) return number;
        if (CopiesWildcardIntoSystemFolder(line)) throw ParseFault{kFaultWildcardIntoSystemFolder};
        // The 4 is the length of "<TO>".
        AddListEntry(Setup.UpgradeFiles,
                     UpgradeFileItem{WithoutLeadingBackslash(CutText(line, 0, to)),
                                     WithoutLeadingBackslash(CutText(line, to + 4))},
                     kMaxUpgradeFiles);
        return number;
    });
    Setup.UpgradeFileCount = static_cast<std::int16_t>(Setup.UpgradeFiles.size());
}

}  // namespace installer
