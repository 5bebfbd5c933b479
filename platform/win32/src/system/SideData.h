#pragma once
// What the layer keeps beside a file or folder: its attribute bits (one store per
// folder, ":attributes"), its version description ("<name>:version") and its program
// image description ("<name>:image"). They follow the entry when it is copied, moved or
// deleted.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "win32/Types.h"

namespace win32::system {

// The entry's attributes as GetFileAttributes reports them; INVALID_FILE_ATTRIBUTES
// (0xFFFFFFFF) when it does not exist.
DWORD EntryAttributes(const std::string& hostPath);
// The same for an entry whose status the caller has just read.
DWORD EntryAttributes(const std::string& hostPath, const struct stat& status);
// Records the settable bits (read-only, hidden, system, archive, temporary).
void StoreAttributes(const std::string& hostPath, DWORD attributes);

std::string VersionSideFile(const std::string& hostPath);
std::string ImageSideFile(const std::string& hostPath);

void CopySideData(const std::string& fromHost, const std::string& toHost);
void MoveSideData(const std::string& fromHost, const std::string& toHost);
void RemoveSideData(const std::string& hostPath);

}  // namespace win32::system
