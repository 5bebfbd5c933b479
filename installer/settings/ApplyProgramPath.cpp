/*
 * Puts the chosen program folder in place of its macro throughout the parsed setup records,
 * changing them where they stand. ApplyProgramPath first checks the folder and then goes through
 * the record lists, the plain line lists and the single settings. Lines of the uninstall file list
 * go through a second stage that resolves the system folder macros. The program folder must be
 * final before the call, because the macro is gone from the records afterwards.
 */
#include "installer/settings/ApplyProgramPath.h"

#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/settings/FolderErrors.h"
#include "installer/settings/MacroLine.h"
#include "installer/settings/SetupSettings.h"
#include "installer/common/InstallFormState.h"

namespace installer {

namespace {

constexpr std::string_view kProgramFolder = "<PROGRAMFOLDER>";
constexpr long kBadFileName = 52;

void PutFolder(std::string& field) { ReplaceMacro(field, kProgramFolder, Install.ProgramPath); }

// The fold calls PutFolder once for each member pointer, in the order given, so one call covers
// several fields of a record type.
template <class Item, class... Fields>
void PutFolderInto(std::vector<Item>& items, Fields... fields) {
    for (Item& item : items) (PutFolder(item.*fields), ...);
}

void PutFolderIntoLines(std::vector<std::string>& lines) {
    for (std::string& line : lines) PutFolder(line);
}

// The system folder with a marker per replacement that tells the uninstaller which
// file-system view of 64-bit Windows the entry needs.
void PutSystemFolder(std::string& line, std::string_view macro, std::string_view viewMarker) {
    MacroLine text(line);
    bool replaced = false;
    while (const auto match = text.Find(macro)) {
        text.Replace(*match, macro.size(), Folders.SystemFolder);
        text.Append(std::string(viewMarker));
        replaced = true;
    }
    // A line without the macro is not written back and keeps its text. A line with two matches
    // gets two view markers.
    if (replaced) line = text.Text();
}

// A folder that holds "<" or ">" could bring macro text into the records.
[[noreturn]] void RefuseFolder() {
    LogCriticalError(kBadFileName, "Bad file name or number");
    CloseInstallLog();
    EndWithFolderError(
        "Setup error: An error occurred while working with the folders on your computer (programpaths error). Setup "
        "has been aborted.",
        "An error occurred while working with the folders on your computer (programpaths error).", 5);
}

}  // namespace

void ApplyProgramPath() {
    // Checked before the first replacement, so a refused folder leaves the records untouched.
    if (Install.ProgramPath.find_first_of("<>") != std::string::npos) RefuseFolder();
    PutFolderInto(Setup.InstallFiles, &InstallFileItem::Target);
    PutFolderInto(Setup.UpgradeFiles, &UpgradeFileItem::FromPath, &UpgradeFileItem::ToPath);
    PutFolderInto(Setup.Links, &LinkItem::Target, &LinkItem::IconFile);
    PutFolderInto(Setup.RunPrograms, &RunProgramItem::CommandLine);
    PutFolderIntoLines(Setup.UninstallRunPrograms);
    PutFolderInto(Setup.DeleteValues, &DeleteValueItem::ValueName);
    PutFolderInto(Setup.SetKeyValues, &SetKeyValueItem::ValueName, &SetKeyValueItem::Data, &SetKeyValueItem::Condition,
                  &SetKeyValueItem::UsingFile);
    for (std::string& line : Setup.UninstallFiles) {
        PutFolder(line);
        // Both calls run on each line, so a line with both macros gets both kinds of marker.
        PutSystemFolder(line, "<SYSTEMFOLDER64BIT>", "<64BIT>");
        PutSystemFolder(line, "<SYSTEMFOLDER32BIT>", "<32BIT>");
    }
    PutFolderIntoLines(Setup.UninstallRegistryLines);
    PutFolderInto(Setup.TaskItems, &TaskItem::Text);
    PutFolderInto(Setup.AclItems, &AclItem::ACLOBJECT);
    PutFolder(Setup.OPENPROGRAM);
    PutFolder(Setup.OPENREADME);
    PutFolder(Setup.ARPICON);
}

}  // namespace installer
