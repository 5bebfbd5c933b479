#pragma once
// What one install run changed, kept for the uninstall definition file and the
// rollback. Each entry is recorded when its change succeeded.

#include <string>
#include <vector>

namespace installer {

struct InstallRecordLists {
    // Installed files in order: the target path; for a DLL/OCX file the path followed by
    // "<64BIT>" or "<32BIT>" and "<YESREG>" or "<NOREG>".
    std::vector<std::string> InstalledFiles;
    std::vector<std::string> ExtraUninstallFiles;
    // Folders the install created, each CreateFolder call's new levels deepest first.
    std::vector<std::string> CreatedFolders;
};

extern InstallRecordLists InstallRecords;

}  // namespace installer
