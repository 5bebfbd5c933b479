#pragma once
// Windows paths taken apart, and the host side of case-insensitive lookup.

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderNames.h"

namespace win32::system {

class FolderHandle;

struct ParsedPath {
    std::string drive;                       // "C:" or "\\server\share"
    std::vector<std::string> parts;          // components below it, "." and ".." resolved
    [[nodiscard]] std::string Text() const;  // "C:\a\b" ("C:\" for the root)
};

// Normalized; relative paths against the current folder. Empty for a malformed path
// (characters Windows forbids in names: allowWildcards lets * and ? through).
std::optional<ParsedPath> ParseWindowsPath(std::string_view path, bool allowWildcards = false);
// What a lookup learnt of the entry on its way. A name whose type its kept folder's
// listing shows is not looked at: most callers need no more, and those that do read
// its status (EntryStatus).
struct HostEntry {
    std::optional<struct stat> status;           // found: its status, unless known otherwise
    bool keptFolder = false;                     // found: a kept folder, which is known to be one
    EntryType type = EntryType::Unknown;         // found: as its kept folder's listing shows it
    ino_t inode = 0;                             // found as File or Other: its inode as listed
    bool absent = false;                         // not there in any case
    std::shared_ptr<const FolderHandle> folder;  // its folder, kept open (see KeptFolders.h); null: not kept
};
// Whether a lookup first applies the changes made since the last one (see KeptFolders.h),
// or is the second of one call that has just done so.
enum class Changes { CatchUp, CaughtUp };
// The host path with redirection applied; empty when the drive does not exist or is
// not ready.
std::string HostPathOf(const ParsedPath& path, HostEntry* entry = nullptr, Changes changes = Changes::CatchUp);
// The status of the entry at host as its lookup saw it, else read now (relative to its
// kept folder where it has one); false when it is not there.
bool EntryStatus(const std::string& host, const HostEntry& entry, struct stat& status);
// Whether the entry at host is a folder, from what its lookup saw where it can; none
// when it is not there.
std::optional<bool> EntryIsFolder(const std::string& host, const HostEntry& entry);
// The machine has the drive (a letter) and it is ready (holds its medium).
bool DriveReady(char letter);
// The existing entry of hostFolder whose name equals name case-insensitively (the one
// in exactly that case first), else name. Read from the folder's kept listing, which
// every change keeps exact, so a folder of thousands of files is listed once.
std::string ListedName(const std::string& hostFolder, const std::string& name);
// Whether hostFolder may hold the layer's side files: false only when its kept listing
// shows none.
bool MayHoldSideFiles(std::string_view hostFolder);
// A host name's upper case as its program reads the name (win32/HostNames.h), into out:
// host names a program cannot tell apart but by case are one name, as on Windows.
void UpperHostNameInto(std::string_view hostName, std::string& out);
// Whether two host names are one name to a program (see UpperHostNameInto).
bool SameHostName(std::string_view a, std::string_view b);
// Whether path lies in folder (or is it), case-insensitively.
bool IsWithin(const ParsedPath& path, const std::string& folderWindowsPath);
// A name that the layer keeps for itself (contains ':').
bool IsLayerName(std::string_view hostName);

}  // namespace win32::system
