#include "installer/common/CreateFolder.h"

#include <algorithm>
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

// missing: the caller has just found the level missing, so it is not looked for again.
bool MakeLevel(const std::string& level, bool record, bool missing) {
    if (record && g_folderCreationHook && (missing || !FolderExists(level))) g_folderCreationHook(level);
    return CreateDirectory(level.c_str(), nullptr) != FALSE;
}

// The levels of a path by where each ends; each is cut out only when it is used, as most
// calls make the deepest level alone.
struct Levels {
    const std::string& path;
    std::vector<std::size_t> ends;

    explicit Levels(const std::string& path) : path(path) {
        ends.reserve(static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) + 1);
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            if (at > 0) ends.push_back(at);
        ends.push_back(path.size());
    }
    [[nodiscard]] std::size_t size() const { return ends.size(); }
    [[nodiscard]] std::string operator[](std::size_t i) const { return path.substr(0, ends[i]); }
};

struct Probe {
    std::size_t firstMissing;  // levels.size() when every level exists, 0 when none can be probed
    bool made;                 // the probe's own level is kept: it is the first one to create
    std::string level;         // made: that level
};

// The first level that can be created, found from the deepest up. The level that the
// probe makes stays: removing it only to make it again at once changes nothing. The
// deepest is made before it is looked for: callers mostly ask for a missing folder
// whose parent is there.
Probe FirstMissingLevel(const Levels& levels, bool record, FolderSeen seen) {
    for (std::size_t i = levels.size(); i-- > 0;) {
        const bool deepest = i + 1 == levels.size();
        std::string level = levels[i];
        if (deepest && MakeLevel(level, record, seen == FolderSeen::Missing)) return {i, true, std::move(level)};
        if (FolderExists(level)) return {i + 1, false, {}};
        if (!deepest && MakeLevel(level, record, false)) return {i, true, std::move(level)};
    }
    return {0, false, {}};
}

// The call's own list of the levels it made goes into the record.
void Record(std::vector<std::string>& created) {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        InstallRecords.CreatedFolders.push_back(std::move(*it));
}

}  // namespace

void SetFolderCreationHook(void (*hook)(const std::string& folder)) { g_folderCreationHook = hook; }

void CreateFolder(const std::string& path, FolderFor use, bool noRecord, bool setAttributes, DWORD attributes,
                  FolderSeen seen) {
    FolderCreation.CreateFolderFailed = false;
    const Levels levels(path);
    std::vector<std::string> created;
    Probe probe = FirstMissingLevel(levels, !noRecord, seen);
    for (std::size_t i = probe.firstMissing; i < levels.size(); ++i) {
        const bool probed = probe.made && i == probe.firstMissing;
        std::string level = probed ? std::move(probe.level) : levels[i];
        if (!probed && FolderExists(level)) continue;
        if (!probed && !MakeLevel(level, !noRecord, false)) {
            if (use == FolderFor::Other) continue;
            const VbError error = FileError(GetLastError());
            FolderCreation = {true, error.Number, error.Description};
            // What this call did create stays recorded, so the rollback removes it.
            if (!noRecord) Record(created);
            return;
        }
        // A new folder has no attribute bits yet.
        if (setAttributes && attributes != 0) SetFileAttrib(level, attributes);
        created.push_back(std::move(level));
    }
    if (!noRecord) Record(created);
}

}  // namespace installer
