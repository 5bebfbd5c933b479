#pragma once
// What the layer keeps beside a file or folder: its attribute bits (one store per
// folder, ":attributes"), its version description ("<name>:version") and its program
// image description ("<name>:image"). They follow the entry when it is copied, moved or
// deleted.

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>

#include "win32/Types.h"

namespace win32::system {

// The attributes of the entry whose status the caller has just read, as
// GetFileAttributes reports them.
DWORD EntryAttributes(const std::string& hostPath, const struct stat& status);
// The stored bits of a folder's entries by name (as on disk), read once for a listing.
std::map<std::string, DWORD> StoredAttributesIn(const std::string& hostFolder);
// An entry's attributes from its status and its stored bits (none: a fresh entry's).
DWORD EntryAttributes(const struct stat& status, std::optional<DWORD> stored);
// Records the settable bits (read-only, hidden, system, archive, temporary) of a file
// or folder.
void StoreAttributes(const std::string& hostPath, bool folder, DWORD attributes);

std::string VersionSideFile(const std::string& hostPath);
std::string ImageSideFile(const std::string& hostPath);

// targetWasThere: false when toHost did not exist before, so it had no descriptions.
void CopySideData(const std::string& fromHost, const std::string& toHost, bool targetWasThere = true);
void MoveSideData(const std::string& fromHost, const std::string& toHost);
void RemoveSideData(const std::string& hostPath);

}  // namespace win32::system
