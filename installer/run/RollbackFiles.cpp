// The rollback's file steps: the files the run made besides its copies, and the
// installed files with their SharedDLLs counts.
#include <string>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/InstalledFileEntry.h"
#include "installer/run/RollbackSteps.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

// A file in use stays where it is.
void DeleteWithAttributes(const std::string& path) {
    SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(path.c_str());
}

bool SixtyFourBitInstall() { return Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows; }

void RollBackLibrary(const std::string& line) {
    const InstalledFileEntry entry = CutEntryMarkers(line, false);
    const std::string counted = SharedCountPath(entry.Path, entry.Is64, Folders.SystemFolder, Folders.SysWow64Folder);
    if (ReleaseSharedDll(counted, entry.Is64) == SharedDllRelease::StillUsed) return;
    const BitnessRedirection redirection(entry.Is64);
    SetFileAttributes(entry.Path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (entry.Unregister) UnregisterLibrary(entry.Path, entry.Is64, Folders.SystemFolder);
    DeleteFile(entry.Path.c_str());
}

}  // namespace

void RollBackMadeFiles() {
    std::vector<std::string>& extra = InstallRecords.ExtraUninstallFiles;
    if (RunState.RunExtraFilesFrom && *RunState.RunExtraFilesFrom < extra.size()) {
        for (std::size_t i = extra.size(); i-- > *RunState.RunExtraFilesFrom;) DeleteWithAttributes(extra[i]);
        extra.resize(*RunState.RunExtraFilesFrom);
    }
    if (RunState.UninstallDataWritten && !RunState.UninstallDataFile.empty())
        DeleteWithAttributes(RunState.UninstallDataFile);
    if (RunState.UninstallerCopied) DeleteWithAttributes(RunState.UninstallerPath);
    RunState.UninstallerCopied = false;
}

void RollBackInstalledFiles() {
    std::vector<std::string>& files = InstallRecords.InstalledFiles;
    while (!files.empty()) {
        const std::string line = files.back();
        files.pop_back();
        if (IsLibraryPath(line)) {
            RollBackLibrary(line);
        } else {
            const BitnessRedirection redirection(SixtyFourBitInstall());
            DeleteWithAttributes(line);
        }
    }
}

}  // namespace installer
