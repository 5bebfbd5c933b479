// Attributes, copy, move, delete and folders.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ChangeLimit.h"
#include "CopySteps.h"
#include "FileTargets.h"
#include "KeptFolders.h"
#include "OpenFiles.h"
#include "PendingOperations.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;
using namespace win32::system;

namespace {

// Carries out the Win32 calls on file attributes, copies, moves, deletions and folders against the
// host's own files. A call resolves its names into FileTargets, runs its checks on them and only
// then changes the disk, so a refused call leaves the files as they were. The order of the checks
// decides which error the caller sees when several apply. A copy is split in two: CheckCopy fills
// the CopyNames that CopyContent then works from. After a change, side data is brought into line
// with the files and the change is counted.
bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(DWORD attributes) {
    // INVALID_FILE_ATTRIBUTES has every bit set, so the bit test alone would call a missing file
    // read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Whether the folder holds nothing but the layer's own side files.
bool FolderEmpty(const std::string& host) {
    std::error_code error;
    for (fs::directory_iterator it(host, error), end; !error && it != end; it.increment(error))
        if (!IsLayerName(it->path().filename().string())) return false;
    return true;
}

// Replaces or creates dest with a copy of source's content, permissions, modification
// time and attributes, through descriptors: no name is looked up twice. failIfExists
// holds to the end: a file made under dest's name after the check stays as it is.
bool CopyContent(const FileTarget& source, const FileTarget& dest, bool failIfExists) {
    const Place from = PlaceOf(source);
    const int in = openat(from.folder, from.name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (in >= 0 && KnownStatus(source))
        status = *KnownStatus(source);
    else if (in >= 0 && fstat(in, &status) != 0)
        status.st_mode = 0;
    // A failed open or fstat leaves the mode at zero, which is not a regular file. Such a source,
    // like a folder or a pipe, starts as Failed, skips every step below and ends as
    // ERROR_ACCESS_DENIED.
    Copied copied = S_ISREG(status.st_mode) ? Copied::NotThisWay : Copied::Failed;
    const Place to = PlaceOf(dest);
    bool stop = copied == Copied::NotThisWay && Failing("CopyFileData");
    // A grant smaller than the file, say 4096 bytes for a file of 10000, means a full disk. The
    // copy steps still run, with stop telling them so.
    if (copied == Copied::NotThisWay && !stop && TakeDiskBytes(status.st_size) < ULONGLONG(status.st_size)) {
        stop = true;
        SetLastError(ERROR_DISK_FULL);
    }
    if (copied == Copied::NotThisWay && dest.entry.absent) copied = CopyToNewName(in, status, to, stop);
    // A name that turned up since the lookup is overwritten if the caller allows it: NotThisWay
    // sends it on to CopyOverName. With failIfExists it stays NameTaken and becomes
    // ERROR_FILE_EXISTS.
    if (copied == Copied::NameTaken && !failIfExists) copied = Copied::NotThisWay;
    if (copied == Copied::NotThisWay) copied = CopyOverName(in, status, to, stop, !failIfExists);
    // Closed before the results are sorted out, so that no return below can leak the descriptor.
    if (in >= 0) close(in);
    // No Fail here: it would replace the error already set, such as ERROR_DISK_FULL.
    if (copied == Copied::Stopped) return false;
    if (copied == Copied::NameTaken) return Fail(ERROR_FILE_EXISTS);
    if (copied != Copied::Whole) return Fail(ERROR_ACCESS_DENIED);
    CopySideData(source.host, dest.host, !dest.entry.absent);
    return true;
}

}  // namespace

DWORD GetFileAttributes(LPCSTR fileName) {
    const auto target = ResolveTarget(fileName);
    if (!target) return INVALID_FILE_ATTRIBUTES;
    if (target->path.parts.empty()) {  // a drive root exists with its drive
        std::error_code error;
        fs::create_directories(target->host, error);
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    const DWORD attributes = TargetAttributes(*target);
    // TargetAttributes only says that nothing is there; SetNotFound picks between the missing file
    // and the missing path.
    if (attributes == INVALID_FILE_ATTRIBUTES) SetNotFound(*target);
    return attributes;
}

BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes) {
    const auto target = ResolveTarget(fileName);
    if (!target) return FALSE;
    const DWORD current = TargetAttributes(*target);
    if (current == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*target);
        return FALSE;
    }
    if (Unwritable(*target)) return FALSE;
    // FILE_ATTRIBUTE_NORMAL means no attributes only when it stands alone, so it is stored as 0.
    // Any other value is passed on whole.
    StoreAttributes(target->host, IsFolder(current), attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes);
    CountChange(target->host);
    return TRUE;
}

bool win32::system::CheckCopy(LPCSTR existing, LPCSTR newName, BOOL failIfExists, CopyNames& names) {
    FileTarget& source = names.source;
    FileTarget& dest = names.dest;
    // The source goes first, with the default Changes::CatchUp; the second lookup passes CaughtUp
    // and so relies on the first having run just before it.
    if (!ResolveTargetInto(existing, source) || !ResolveTargetInto(newName, dest, Changes::CaughtUp)) return false;
    // The kind is enough here: a read-only source may be copied, so its stored bits are not
    // needed.
    const DWORD from = TargetKind(source);
    if (from == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(source);
        return false;
    }
    if (IsFolder(from)) return Fail(ERROR_ACCESS_DENIED);
    if (SharingConflict(source, GENERIC_READ, FILE_SHARE_READ)) return false;
    const DWORD to = TargetAttributes(dest);
    if (to != INVALID_FILE_ATTRIBUTES) {
        if (failIfExists) return Fail(ERROR_FILE_EXISTS);
        if (IsFolder(to) || IsReadOnly(to)) return Fail(ERROR_ACCESS_DENIED);
    } else if (!ParentFolderExists(dest)) {
        return false;
    }
    if (Unwritable(dest)) return false;
    // Sharing and running images matter only for a dest that exists; a new name passes without
    // them.
    return to == INVALID_FILE_ATTRIBUTES ||
           !(SharingConflict(dest, GENERIC_WRITE, 0) || RunningImageConflict(dest.path));
}

BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
    CopyNames names;
    if (!CheckCopy(existing, newName, failIfExists, names)) return FALSE;
    // Tested after CheckCopy, so a missing source or a refused dest is reported first, and before
    // CopyContent, so dest is still untouched.
    if (UnreadableFile(names.source.host)) return Fail(ERROR_CRC);
    return Changed(CopyContent(names.source, names.dest, failIfExists), names.dest.host) ? TRUE : FALSE;
}

// Without MOVEFILE_REPLACE_EXISTING, an existing newName fails with ERROR_ALREADY_EXISTS.
BOOL MoveFile(LPCSTR existing, LPCSTR newName) { return MoveFileEx(existing, newName, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags) {
    // Comes before the check of newName, so a delayed operation may have none. A null existing
    // becomes an empty string because std::string cannot be built from null.
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT)
        return Changed(AddPendingOperation(existing, newName, flags), existing ? existing : "") ? TRUE : FALSE;
    if (!newName || !*newName) return Fail(ERROR_INVALID_PARAMETER);
    const auto source = ResolveTarget(existing);
    if (!source) return FALSE;
    const auto dest = ResolveTarget(newName, Changes::CaughtUp);
    if (!dest) return FALSE;
    const DWORD from = TargetKind(*source);
    if (from == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*source);
        return FALSE;
    }
    if (Unwritable(*source) || Unwritable(*dest)) return FALSE;
    if (!IsFolder(from) && DeleteConflict(*source)) return FALSE;
    const bool sameEntry = source->host == dest->host;  // a change of case only
    // For a change of case, Readme.txt to README.TXT, both names resolve to the same host file.
    // Treating dest as missing keeps the source from being refused as its own obstacle.
    const DWORD to = sameEntry ? INVALID_FILE_ATTRIBUTES : TargetAttributes(*dest);
    if (to != INVALID_FILE_ATTRIBUTES) {
        // A folder never replaces anything, even with MOVEFILE_REPLACE_EXISTING.
        if (!(flags & MOVEFILE_REPLACE_EXISTING) || IsFolder(from)) return Fail(ERROR_ALREADY_EXISTS);
        if (IsFolder(to) || IsReadOnly(to)) return Fail(ERROR_ACCESS_DENIED);
        if (DeleteConflict(*dest) || RunningImageConflict(dest->path)) return FALSE;
    } else if (!ParentFolderExists(*dest)) {
        return FALSE;
    }
    const bool sameDrive = win32::EqualsNoCase(source->path.drive, dest->path.drive);
    // MOVEFILE_COPY_ALLOWED helps files only: a folder cannot change drives with or without it.
    if (!sameDrive && IsFolder(from)) return Fail(ERROR_NOT_SAME_DEVICE);
    if (!sameDrive && !(flags & MOVEFILE_COPY_ALLOWED)) return Fail(ERROR_NOT_SAME_DEVICE);
    // The new name's case, also when only the case changes.
    const std::string destHost = (fs::path(dest->host).parent_path() / dest->path.parts.back()).string();
    std::error_code error;
    if (sameEntry) {
        fs::rename(source->host, destHost, error);
        if (error) return Fail(ERROR_ACCESS_DENIED);
        MoveSideData(source->host, destHost);
        CountChange(source->host + '\n' + destHost);
        return TRUE;
    }
    // An existing dest is replaced under the spelling it has on the host. With Data.txt there and
    // DATA.TXT asked for, renaming to destHost could leave two files that differ only in case.
    if (to != INVALID_FILE_ATTRIBUTES) {
        RemoveSideData(dest->host);
        fs::rename(source->host, dest->host, error);
    } else if (renameat2(AT_FDCWD, source->host.c_str(), AT_FDCWD, destHost.c_str(),
                         flags & MOVEFILE_REPLACE_EXISTING ? 0U : unsigned{RENAME_NOREPLACE}) != 0) {
        // Without leave to replace, a file made under the name since the check stays.
        if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
        error = std::error_code(errno, std::generic_category());
    }
    if (error) return Fail(ERROR_ACCESS_DENIED);
    // The side data must follow the name the rename really used, which is dest->host for a
    // replaced file and destHost for a new one.
    MoveSideData(source->host, to != INVALID_FILE_ATTRIBUTES ? dest->host : destHost);
    CountChange(source->host + '\n' + dest->host);
    return TRUE;
}

BOOL DeleteFile(LPCSTR fileName) {
    const auto target = ResolveTarget(fileName);
    if (!target) return FALSE;
    const DWORD attributes = TargetAttributes(*target);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*target);
        return FALSE;
    }
    if (IsFolder(attributes) || IsReadOnly(attributes)) return Fail(ERROR_ACCESS_DENIED);
    if (Unwritable(*target) || DeleteConflict(*target) || RunningImageConflict(target->path)) return FALSE;
    std::error_code error;
    // fs::remove also returns false when the name has gone since the lookup. Side data is dropped
    // only after the file itself, so a failed deletion keeps its attributes.
    if (!fs::remove(target->host, error)) return Fail(ERROR_ACCESS_DENIED);
    RemoveSideData(target->host);
    CountChange(target->host);
    return TRUE;
}

BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
    const auto target = ResolveTarget(pathName);
    if (!target) return FALSE;
    // A drive root has no parts and counts as existing without a look at the disk.
    if (target->path.parts.empty() || TargetAttributes(*target) != INVALID_FILE_ATTRIBUTES)
        return Fail(ERROR_ALREADY_EXISTS);
    if (!ParentFolderExists(*target) || Unwritable(*target)) return FALSE;
    // Relative to its kept parent where there is one: no walk of the whole path.
    const Place place = PlaceOf(*target);
    // The process's umask still takes its bits from 0777.
    if (mkdirat(place.folder, place.name.c_str(), 0777) != 0) return Fail(ERROR_ACCESS_DENIED);
    CountChange(target->host);
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR pathName) {
    const auto target = ResolveTarget(pathName);
    if (!target) return FALSE;
    const DWORD attributes = TargetAttributes(*target);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*target);
        return FALSE;
    }
    if (!IsFolder(attributes)) return Fail(ERROR_DIRECTORY);
    if (target->path.parts.empty() || IsReadOnly(attributes)) return Fail(ERROR_ACCESS_DENIED);
    if (Unwritable(*target)) return FALSE;
    // Most folders hold nothing, not even side files: one call removes them.
    if (rmdir(target->host.c_str()) != 0) {
        // POSIX lets rmdir report a filled folder with either code; any other is a real failure.
        if (errno != ENOTEMPTY && errno != EEXIST) return Fail(ERROR_ACCESS_DENIED);
        if (!FolderEmpty(target->host)) return Fail(ERROR_DIR_NOT_EMPTY);
        std::error_code error;
        // FolderEmpty has to come first, since this deletes whatever the folder holds, the side
        // files that stopped rmdir included.
        fs::remove_all(target->host, error);
        if (error) return Fail(ERROR_ACCESS_DENIED);
    }
    RemoveSideData(target->host);
    CountChange(target->host);
    return TRUE;
}
