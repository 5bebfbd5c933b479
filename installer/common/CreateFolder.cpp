#include "installer/common/CreateFolder.h"

#include <vector>

#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/VbError.h"
#include "win32/FileSystem.h"

namespace installer {

CreateFolderOutcome FolderCreation;

namespace {

void (*g_folderCreationHook)(const std::string& folder) = nullptr;

bool MakeLevel(const std::string& level, bool record) {
    if (record && g_folderCreationHook && !FolderExists(level)) g_folderCreationHook(level);
    return CreateDirectory(level.c_str(), nullptr) != FALSE;
}

std::vector<std::string> Levels(const std::string& path) {
    std::vector<std::string> levels;
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
        if (at > 0) levels.push_back(path.substr(0, at));
    levels.push_back(path);
    return levels;
}

struct Probe {
    std::size_t firstMissing;  // levels.size() when every level exists, 0 when none can be probed
    bool made;                 // the probe's own level is kept: it is the first one to create
};

// The first level that can be created, found from the deepest up. The level that the
// probe makes stays: removing it only to make it again at once changes nothing. The
// deepest is made before it is looked for: callers mostly ask for a missing folder
// whose parent is there.
Probe FirstMissingLevel(const std::vector<std::string>& levels, bool record) {
    for (std::size_t i = levels.size(); i-- > 0;) {
        const bool deepest = i + 1 == levels.size();
        if (deepest && MakeLevel(levels[i], record)) return {i, true};
        if (FolderExists(levels[i])) return {i + 1, false};
        if (!deepest && MakeLevel(levels[i], record)) return {i, true};
    }
    return {0, false};
}

void Record(const std::vector<std::string>& created) {
    for (auto it = created.rbegin(); it != created.rend(); ++it) InstallRecords.CreatedFolders.push_back(*it);
}

}  // namespace

void SetFolderCreationHook(void (*hook)(const std::string& folder)) { g_folderCreationHook = hook; }

void CreateFolder(const std::string& path, FolderFor use, bool noRecord, bool setAttributes, DWORD attributes) {
    FolderCreation.CreateFolderFailed = false;
    const auto levels = Levels(path);
    std::vector<std::string> created;
    const Probe probe = FirstMissingLevel(levels, !noRecord);
    for (std::size_t i = probe.firstMissing; i < levels.size(); ++i) {
        const bool probed = probe.made && i == probe.firstMissing;
        if (!probed && FolderExists(levels[i])) continue;
        if (!probed && !MakeLevel(levels[i], !noRecord)) {
            if (use == FolderFor::Other) continue;
            const VbError error = FileError(GetLastError());
            FolderCreation = {true, error.Number, error.Description};
            // What this call did create stays recorded, so the rollback removes it.
            if (!noRecord) Record(created);
            return;
        }
        created.push_back(levels[i]);
        // A new folder has no attribute bits yet.
        if (setAttributes && attributes != 0) SetFileAttrib(levels[i], attributes);
    }
    if (!noRecord) Record(created);
}

}  // namespace installer
