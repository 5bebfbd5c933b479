// Path resolution and shared checks for the file functions.
#include "FileTargets.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "SideData.h"
#include "SystemInternal.h"
#include "win32/Errors.h"
#include "win32/FileSystem.h"

namespace fs = std::filesystem;

namespace win32::system {

// Turns a caller's Windows name into a FileTarget and answers the questions the file functions
// share about it; it also converts between file times and Unix times. ResolveTargetInto has to
// succeed before the other checks mean anything. These use what the lookup recorded where they
// can, so they describe that moment and not a later one. TargetAttributes and TargetKind only
// report absence, and callers follow with SetNotFound to set the error.
std::optional<FileTarget> ResolveTarget(LPCSTR name, Changes changes) {
    FileTarget target;
    if (!ResolveTargetInto(name, target, changes)) return std::nullopt;
    return target;
}

bool ResolveTargetInto(LPCSTR name, FileTarget& target, Changes changes) {
    if (!name || !*name) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    auto path = ParseWindowsPath(name);
    if (!path) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    target.path = std::move(*path);
    target.host = HostPathOf(target.path, &target.entry, changes);
    if (target.host.empty()) {
        // A drive the profile lists but that has no host path is not ready; an unlisted one is a
        // missing path. The letter is upper-cased first, so "d:" is looked up as 'D'.
        const bool notReady = target.path.drive.size() == 2 &&
                              CurrentProfile()->drives.count(
                                  static_cast<char>(std::toupper(static_cast<unsigned char>(target.path.drive[0]))));
        SetLastError(notReady ? ERROR_NOT_READY : ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

DWORD TargetAttributes(const FileTarget& target) {
    const auto folder = EntryIsFolder(target.host, target.entry);
    if (!folder) return INVALID_FILE_ATTRIBUTES;
    // The stored bits and whether it is a folder are all that its attributes take.
    struct stat st {};
    st.st_mode = *folder ? S_IFDIR : S_IFREG;
    return EntryAttributes(target.host, st);
}

DWORD TargetKind(const FileTarget& target) {
    const auto folder = EntryIsFolder(target.host, target.entry);
    if (!folder) return INVALID_FILE_ATTRIBUTES;
    return *folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

bool Unwritable(const FileTarget& target) {
    for (const auto& folder : win32::system::CurrentProfile()->unwritableFolders)
        if (IsWithin(target.path, folder)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return true;
        }
    return false;
}

namespace {

// From what the lookup saw where it can.
bool FolderOfTargetExists(const FileTarget& target) {
    // Any of these proves the parent folder exists without another look at the disk.
    if (target.entry.status || target.entry.keptFolder || target.entry.folder) return true;
    std::error_code error;
    return fs::is_directory(fs::path(target.host).parent_path(), error);
}

}  // namespace

bool ParentFolderExists(const FileTarget& target) {
    if (FolderOfTargetExists(target)) return true;
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
}

void SetNotFound(const FileTarget& target) {
    // With C:\a present, a missing C:\a\b.txt is a missing file; without C:\a it is a missing
    // path.
    SetLastError(FolderOfTargetExists(target) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
}

namespace {
constexpr ULONGLONG kEpochDifference = 11644473600ull;  // seconds from 1601 to 1970
}

ULONGLONG FileTimeFromUnix(long long seconds, long nanoseconds) {
    // One second and 250 ns after 1970 began gives 116444736010000002: the last 50 ns are dropped.
    return (static_cast<ULONGLONG>(seconds) + kEpochDifference) * 10000000ull +
           static_cast<ULONGLONG>(nanoseconds) / 100;
}

// Splits off whole seconds before shifting the epoch, in signed arithmetic, so times before 1970
// give negative seconds: 0 becomes -11644473600.
void UnixFromFileTime(ULONGLONG fileTime, long long* seconds, long* nanoseconds) {
    *seconds = static_cast<long long>(fileTime / 10000000ull) - static_cast<long long>(kEpochDifference);
    *nanoseconds = static_cast<long>(fileTime % 10000000ull) * 100;
}

}  // namespace win32::system
