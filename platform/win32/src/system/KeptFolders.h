#pragma once
// Folders the layer works in, kept open and watched for changes (inotify). An entry of
// a kept folder is reached relative to its open descriptor, with no walk of the whole
// path, and the folder's names are listed once and kept exact by the change events,
// whoever makes the changes: this process, another one, or a test on the host. A kept
// folder renamed or removed (or one of its parents) is dropped with everything kept
// below it at the next look, so a kept handle never stands for a path it has left.
//
// Every folder is kept with all its parents up to the root's drive folders, so that a
// rename anywhere above it shows. Folders that cannot be watched are not kept: callers
// then walk paths and list folders afresh.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderNames.h"

namespace win32::system {

// An open folder's descriptor, closed when its last user lets go of it.
class FolderHandle {
public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    [[nodiscard]] int Fd() const { return fd_; }

private:
    int fd_;
};

// A name of a kept folder's listing.
struct KeptEntry {
    std::string name;  // on disk
    EntryType type;    // as listed; a name that a change brought: Folder or Unknown
    ino_t inode;       // as listed; 0 for a name that a change brought
};

// What a kept folder told about one of its names.
struct KeptName {
    std::shared_ptr<const FolderHandle> folder;  // the open folder holding it
    std::optional<KeptEntry> entry;              // its entry, in any case; none: not there
    bool keptFolder = false;                     // it is itself a kept folder
};

// A kept folder's names.
struct KeptListing {
    std::shared_ptr<const FolderHandle> folder;
    std::vector<KeptEntry> entries;  // in no order
    bool layerNames = false;         // some are the layer's own (see IsLayerName)
};

// Applies every change that has happened since the last call (one read when nothing
// did). A lookup calls it once before it consults the kept folders.
void CatchUpWithChanges();
// The name in the kept folder hostFolder (kept from now on when it is not yet), or
// none when hostFolder is no folder or cannot be kept. Call CatchUpWithChanges first.
std::optional<KeptName> LookUpKept(const std::string& hostFolder, const std::string& name);
// The names of the kept folder hostFolder, or none as LookUpKept. keep: kept from now
// on when it is not yet; else none when it is not. Call CatchUpWithChanges first.
std::optional<KeptListing> ListKept(const std::string& hostFolder, bool keep);
// The folder's kept descriptor when it is kept already; else null.
std::shared_ptr<const FolderHandle> KeptHandle(const std::string& hostFolder);
// For a kept folder: whether its listing holds a name in exactly that case; none when
// it is not kept.
std::optional<bool> KeptHolds(const std::string& hostFolder, const std::string& exactName);
// For a kept folder: whether it holds any of the layer's own names (see IsLayerName);
// none when it is not kept.
std::optional<bool> KeptHoldsLayerNames(std::string_view hostFolder);
// Lets go of every kept folder (a new root, or a test starting afresh).
void ForgetKeptFolders();

}  // namespace win32::system
