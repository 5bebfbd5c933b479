#pragma once
// Creating every missing level of a folder path, recording the levels created for the
// uninstaller (InstallRecords.CreatedFolders).

#include <string>

#include "win32/Types.h"

namespace installer {

struct CreateFolderOutcome {
    bool CreateFolderFailed = false;  // the last call failed for a strict file record
    long CreateFolderErrorNumber = 0;
    std::string CreateFolderErrorText;
};

extern CreateFolderOutcome FolderCreation;

enum class FolderFor {
    StrictFileRecord,  // a failed level fails the call (FolderCreation)
    Other,             // links, lenient records, the upgrade: a failed level is passed over
};

// What the caller knows of the path itself.
enum class FolderSeen {
    NotLooked,
    Missing,  // found missing just before: not looked for again before it is named and made
};

// Levels C:, C:\A, C:\A\B for C:\A\B. The first missing level is found by trying to
// create levels from the deepest up (the one so made stays); from there every level is created
// (and, with setAttributes, given attributes). Unless noRecord, the levels created
// are appended to CreatedFolders deepest first, also those a failing call made before
// its failure. Levels that existed are never recorded.
void CreateFolder(const std::string& path, FolderFor use, bool noRecord, bool setAttributes, DWORD attributes,
                  FolderSeen seen = FolderSeen::NotLooked);

// While set (an install run keeps a journal): told each folder that CreateFolder is
// about to make and record, before it is made.
void SetFolderCreationHook(void (*hook)(const std::string& folder));

}  // namespace installer
