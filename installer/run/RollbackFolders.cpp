// The rollback's last file steps: the temporary helper files, the program folder the
// run made with everything the run left in it, and the folders the run created.
#include <string>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RollbackSteps.h"
#include "installer/run/Upgrade.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

// The files directly in folder (read-only ones too); its folders stay for the folder
// step. The install log stays until the user has chosen to remove it (the fatal-error
// tail then calls the rollback again).
void DeleteFilesIn(const std::string& folder) {
    const std::string keptLog = Globals.RemoveLogChosen ? std::string() : UCase(InstallLogFiles.LogFilePath);
    std::vector<std::string> files;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile((folder + "\\*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string file = folder + "\\" + data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && UCase(file) != keptLog) files.push_back(file);
    } while (FindNextFile(find, &data));
    FindClose(find);
    for (const std::string& file : files) DeleteMadeFile(file);
}

// An empty folder goes; one that holds anything keeps its attributes too.
void RemoveIfEmpty(const std::string& folder) {
    const DWORD attributes = GetFileAttributes(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributes(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveFolderNowOrAtRestart(folder);
    if (GetFileAttributes(folder.c_str()) != INVALID_FILE_ATTRIBUTES) SetFileAttributes(folder.c_str(), attributes);
}

}  // namespace

void RemoveTemporaryFiles() {
    DeleteTemporaryHelperFiles();
    DeleteOldVersionCopies(false);
    if (!RunState.UninstallerTempCopy.empty()) DeleteFile(RunState.UninstallerTempCopy.c_str());
}

void RemoveMadeFolders() {
    std::vector<std::string> folders = InstallRecords.CreatedFolders;
    const auto& programFolders = InstallRecords.CreatedProgramFolders;
    folders.insert(folders.end(), programFolders.begin(), programFolders.end());
    if (Install.ProgramPathMade && !Install.ProgramPath.empty()) {
        DeleteFilesIn(Install.ProgramPath);
        folders.push_back(Install.ProgramPath);
    }
    SortDeepestFirst(folders);
    for (const std::string& folder : folders) RemoveIfEmpty(folder);
}

}  // namespace installer
