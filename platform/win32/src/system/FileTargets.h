#pragma once
// Resolving a caller's path for a file operation, with the checks every operation
// shares. Each sets the Win32 error when it fails.

#include <optional>
#include <string>

#include "PathMapping.h"
#include "win32/Types.h"

namespace win32::system {

struct FileTarget {
    ParsedPath path;
    std::string host;
    HostEntry entry;  // what the lookup saw of it
};

// ERROR_INVALID_NAME for a malformed name, ERROR_PATH_NOT_FOUND for a missing drive.
std::optional<FileTarget> ResolveTarget(LPCSTR name, Changes changes = Changes::CatchUp);
// The same into target, where the caller keeps it (no move of it afterwards); false
// when it fails.
bool ResolveTargetInto(LPCSTR name, FileTarget& target, Changes changes = Changes::CatchUp);
// The target's attributes (INVALID_FILE_ATTRIBUTES when it does not exist), from
// what the lookup saw of it where it can: call before the call changes anything.
DWORD TargetAttributes(const FileTarget& target);
// The target's status when the lookup read it (it exists), else null (see HostEntry).
inline const struct stat* KnownStatus(const FileTarget& target) {
    return target.entry.status ? &*target.entry.status : nullptr;
}
// Whether the target is there, and a folder or a file: INVALID_FILE_ATTRIBUTES,
// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL, without its stored bits.
DWORD TargetKind(const FileTarget& target);
// ERROR_ACCESS_DENIED inside one of the profile's unwritable folders.
bool Unwritable(const FileTarget& target);
// The folder that would hold the target exists (else ERROR_PATH_NOT_FOUND).
bool ParentFolderExists(const FileTarget& target);
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND, by whether the folder exists.
void SetNotFound(const FileTarget& target);

// 100 ns since 1601 <-> seconds and nanoseconds since 1970.
ULONGLONG FileTimeFromUnix(long long seconds, long nanoseconds);
void UnixFromFileTime(ULONGLONG fileTime, long long* seconds, long* nanoseconds);

}  // namespace win32::system
