// The rollback's file steps: the files the run made besides its copies, and the
// installed files with their SharedDLLs counts.
#include <string>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/InstalledFileEntry.h"
#include "installer/common/PendingMoves.h"
#include "installer/run/RollbackSteps.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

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

// Attributes are touched only when they stop the delete: clearing them on every file
// would write each folder's attribute store once per file, only to drop it again. A
// program that runs (the uninstaller that takes back a killed run of its folder) goes at
// the next restart, with the folders that hold it; a file another program holds open
// stays.
void DeleteMadeFile(const std::string& path) {
    if (DeleteFile(path.c_str())) return;
    DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFile(path.c_str())) return;
        error = GetLastError();
        SetFileAttributes(path.c_str(), attributes);
    }
    if (error != ERROR_ACCESS_DENIED) return;
    CancelPendingMove(path);  // asked once only: a second request would fail at the restart
    if (MoveFileEx(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) RollbackLeftWorkToRestart = true;
}

void RollBackMadeFiles() {
    std::vector<std::string>& extra = InstallRecords.ExtraUninstallFiles;
    if (RunState.RunExtraFilesFrom && *RunState.RunExtraFilesFrom < extra.size()) {
        for (std::size_t i = extra.size(); i-- > *RunState.RunExtraFilesFrom;) DeleteMadeFile(extra[i]);
        extra.resize(*RunState.RunExtraFilesFrom);
    }
    if (RunState.UninstallDataWritten && !RunState.UninstallDataFile.empty())
        DeleteMadeFile(RunState.UninstallDataFile);
    if (RunState.UninstallerCopied) DeleteMadeFile(RunState.UninstallerPath);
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
            DeleteMadeFile(line);
        }
    }
}

}  // namespace installer
