#pragma once
// Windows paths taken apart, and the host side of case-insensitive lookup.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace win32::system {

struct ParsedPath {
    std::string drive;                       // "C:" or "\\server\share"
    std::vector<std::string> parts;          // components below it, "." and ".." resolved
    [[nodiscard]] std::string Text() const;  // "C:\a\b" ("C:\" for the root)
};

// Normalized; relative paths against the current folder. Empty for a malformed path
// (characters Windows forbids in names: allowWildcards lets * and ? through).
std::optional<ParsedPath> ParseWindowsPath(const std::string& path, bool allowWildcards = false);
// What a lookup learnt of the entry on its way.
struct HostEntry {
    std::optional<struct stat> status;        // found: its status
    bool absent = false;                      // not there in any case
    std::optional<struct stat> folderStatus;  // not found as given: its folder's, when the lookup read it
};
// The host path with redirection applied; empty when the drive does not exist or is
// not ready.
std::string HostPathOf(const ParsedPath& path, HostEntry* entry = nullptr);
// The machine has the drive (a letter) and it is ready (holds its medium).
bool DriveReady(char letter);
// The existing entry of hostFolder whose name equals name case-insensitively, else name.
// A folder's names are listed once and kept while its modification time stays; the
// layer's own new entries are noted into the kept listing (NoteNewEntry), so a folder
// filled with thousands of files is listed once, not once per new name.
std::string ChildNoCase(const std::string& hostFolder, const std::string& name);
// For a name that is not in hostFolder as given: the entry whose name equals it
// case-insensitively, else name. `known`: the folder's modification time, just read.
std::string ListedName(const std::string& hostFolder, const std::string& name, const struct timespec* known = nullptr);
// Whether hostFolder may hold the layer's side files: false only when a listing read
// long after its last change shows none, and it has not changed since.
bool MayHoldSideFiles(const std::string& hostFolder);
// hostPath now exists: its folder's kept listing (if any) takes its name.
void NoteNewEntry(const std::string& hostPath);
// hostPath is a folder this process has just made: its listing is known (empty)
// without reading it.
void NoteNewFolder(const std::string& hostPath);
// hostPath is gone: its folder's kept listing (if any) drops its name, and a folder
// made again under its name is listed afresh.
void NoteGoneEntry(const std::string& hostPath);
// Whether path lies in folder (or is it), case-insensitively.
bool IsWithin(const ParsedPath& path, const std::string& folderWindowsPath);
// A name that the layer keeps for itself (contains ':').
bool IsLayerName(const std::string& hostName);

}  // namespace win32::system
