#pragma once
// What one install run changed, kept for the uninstall definition file and the
// rollback. Each entry is recorded when its change succeeded.

#include <optional>
#include <string>
#include <vector>

namespace installer {

// An account right that the rights step changed; the uninstall undoes it unless the
// item said "<NOUNINSTALL>", a rollback always.
struct RightChange {
    std::string Account;  // as the step resolved it (domain\name)
    std::string Right;
    bool Added = false;  // true: the step granted it
    bool NoUninstall = false;
};

// A scheduled task that the tasks step created.
struct CreatedTask {
    bool AsLoggedOnUser = false;  // created while impersonating the logged-on user
    std::string Name;
    std::string Folder;
};

// A permission item's text for the uninstall, in item order.
struct PermissionRecord {
    bool Restore = false;  // true: the helper's restore data; false: arguments to run at uninstall
    std::string Text;
};

// What the run left for the next restart: files in use replaced then, and what registers
// them after it.
struct RestartReplacement {
    std::string Copy;      // the pending copy that replaces the file
    std::string ListLine;  // its line in "Qormregisf.dat"; empty: none
};
struct RestartWork {
    std::vector<RestartReplacement> Replacements;
    bool ListCreated = false;                 // the run made "Qormregisf.dat"
    bool RegModWritten = false;               // the run set the RunOnce value "QormRegMod"
    std::optional<std::string> RegModBefore;  // that value as it was before; none: missing
    bool ExtraProcWritten = false;            // the run placed "QormExtraProc.exe"
};

struct InstallRecordLists {
    // Installed files in order: the target path; for a DLL/OCX file the path followed by
    // "<64BIT>" or "<32BIT>" and "<YESREG>" or "<NOREG>".
    std::vector<std::string> InstalledFiles;
    // Existing files the copy step removed to put its own in place (after their backup).
    std::vector<std::string> ReplacedFiles;
    std::vector<std::string> UnregisteredFiles;  // registered files it unregistered to replace them
    std::vector<std::string> ExtraUninstallFiles;
    // Folders the install created, each CreateFolder call's new levels deepest first.
    std::vector<std::string> CreatedFolders;
    std::vector<std::string> CarriedRegistryLines;   // the old version's, taken over by an upgrade
    std::vector<std::string> CreatedProgramFolders;  // made by the forms for the program folder, deepest first
    // What an earlier install of this program left exactly as this run makes it, after
    // "/CLEAR" found its record lost: the removal takes it, a rollback leaves it (as the
    // carried registry lines).
    std::vector<std::string> TakenOverFiles;           // links
    std::vector<std::string> TakenOverFolders;         // link folders
    std::vector<std::string> TakenOverProgramFolders;  // levels above the program folder, deepest first
    std::vector<RightChange> RightChanges;
    std::vector<CreatedTask> CreatedTasks;
    std::vector<PermissionRecord> PermissionRecords;
    RestartWork Restart;
    // The patched program's uninstall definition file that took this patch's uninstall
    // command; empty: none.
    std::string PatchedUninstallFile;
};

extern InstallRecordLists InstallRecords;

}  // namespace installer
