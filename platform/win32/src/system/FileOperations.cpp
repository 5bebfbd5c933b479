// Attributes, copy, move, delete and folders.
#include <errno.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Whether the folder holds nothing but the layer's own side files.
bool FolderEmpty(const std::string& host) {
    std::error_code error;
    for (fs::directory_iterator it(host, error), end; !error && it != end; it.increment(error))
        if (!IsLayerName(it->path().filename().string())) return false;
    return true;
}

// Where an operation reaches an entry: relative to its kept folder, else by its whole path.
struct Place {
    int folder = AT_FDCWD;
    std::string name;
};

Place PlaceOf(const FileTarget& target) {
    if (!target.entry.folder) return {AT_FDCWD, target.host};
    return {target.entry.folder->Fd(), target.host.substr(target.host.rfind('/') + 1)};
}

// The mask the process creates files under, read where reading it changes nothing;
// none when it cannot be read. Neither the layer nor the programs change it.
std::optional<mode_t> CreationMask() {
    static const std::optional<mode_t> mask = []() -> std::optional<mode_t> {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        return std::nullopt;
    }();
    return mask;
}

// Writes the bytes, permissions and modification time of the regular file open as in
// (of status) into out. created: out was just made with status's permissions asked for.
bool FillCopy(int in, const struct stat& status, int out, bool created) {
    const mode_t mode = status.st_mode & 07777;
    const auto mask = CreationMask();
    bool ok = (created && mask && (mode & ~*mask) == mode) || fchmod(out, mode) == 0;
    for (off_t left = status.st_size; ok && left > 0;) {
        const ssize_t sent = sendfile(out, in, nullptr, static_cast<std::size_t>(left));
        if (sent <= 0) {
            ok = sent == 0;  // the file ended early: what there was is copied
            break;
        }
        left -= sent;
    }
    const struct timespec times[2] = {{0, UTIME_OMIT}, status.st_mtim};
    return ok && futimens(out, times) == 0;
}

enum class Copied {
    Whole,
    Failed,
    Stopped,     // by the profile's failing "CopyFileData", which set the error
    NotThisWay,  // try the other way
};

// The profile's failing call "CopyFileData" makes the transfer stop half-way, as a
// full disk does.
Copied Finished(bool written) {
    if (!written) return Copied::Failed;
    return win32::system::Failing("CopyFileData") ? Copied::Stopped : Copied::Whole;
}

// Links the unnamed file open as fd into the place. Linking a descriptor directly
// takes a privilege; without it the link goes through the descriptor's /proc name.
bool LinkUnnamed(int fd, const Place& to) {
    static std::atomic<bool> byProcName{false};
    if (!byProcName) {
        if (linkat(fd, "", to.folder, to.name.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno != ENOENT) return false;
    }
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, proc.c_str(), to.folder, to.name.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
    byProcName = true;
    return true;
}

// An unnamed file in the folder that holds the place.
int OpenUnnamedBeside(const Place& place, mode_t mode) {
    constexpr int flags = O_WRONLY | O_TMPFILE | O_CLOEXEC;
    if (place.folder != AT_FDCWD) return openat(place.folder, ".", flags, mode);
    return open(place.name.substr(0, place.name.rfind('/')).c_str(), flags, mode);
}

// A copy to a name that is not there: written into an unnamed file and linked under
// the name once whole, so the name never stands for part of a copy and a failure
// leaves nothing behind. NotThisWay: the file system has no unnamed files, or the name
// was taken meanwhile.
Copied CopyToNewName(int in, const struct stat& status, const Place& to) {
    const int out = OpenUnnamedBeside(to, status.st_mode & 07777);
    if (out < 0) return errno == EOPNOTSUPP || errno == EISDIR ? Copied::NotThisWay : Copied::Failed;
    Copied copied = Finished(FillCopy(in, status, out, true));
    if (copied == Copied::Whole && !LinkUnnamed(out, to))
        copied = errno == EEXIST ? Copied::NotThisWay : Copied::Failed;
    close(out);
    return copied;
}

// A copy over whatever is at the name: written under a layer name beside it and
// renamed over it, so the name is always either the old file or the whole new one.
Copied CopyOverName(int in, const struct stat& status, const Place& to) {
    const Place part{to.folder, to.name + ":copying"};
    const int out = openat(part.folder, part.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IWUSR);
    if (out < 0) return Copied::Failed;
    bool written = FillCopy(in, status, out, false);
    if (close(out) != 0) written = false;
    Copied copied = Finished(written);
    if (copied == Copied::Whole && renameat(part.folder, part.name.c_str(), to.folder, to.name.c_str()) != 0)
        copied = Copied::Failed;
    if (copied != Copied::Whole) unlinkat(part.folder, part.name.c_str(), 0);
    return copied;
}

// Replaces or creates dest with a copy of source's content, permissions, modification
// time and attributes, through descriptors: no name is looked up twice.
bool CopyContent(const FileTarget& source, const FileTarget& dest) {
    const Place from = PlaceOf(source);
    const int in = openat(from.folder, from.name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (in >= 0 && KnownStatus(source))
        status = *KnownStatus(source);
    else if (in >= 0 && fstat(in, &status) != 0)
        status.st_mode = 0;
    Copied copied = S_ISREG(status.st_mode) ? Copied::NotThisWay : Copied::Failed;
    const Place to = PlaceOf(dest);
    if (copied == Copied::NotThisWay && dest.entry.absent) copied = CopyToNewName(in, status, to);
    if (copied == Copied::NotThisWay) copied = CopyOverName(in, status, to);
    if (in >= 0) close(in);
    if (copied == Copied::Stopped) return false;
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
    StoreAttributes(target->host, IsFolder(current), attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes);
    return TRUE;
}

BOOL CopyFile(LPCSTR existing, LPCSTR newName, BOOL failIfExists) {
    const auto source = ResolveTarget(existing);
    if (!source) return FALSE;
    const auto dest = ResolveTarget(newName, Changes::CaughtUp);
    if (!dest) return FALSE;
    const DWORD from = TargetKind(*source);
    if (from == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*source);
        return FALSE;
    }
    if (IsFolder(from)) return Fail(ERROR_ACCESS_DENIED);
    if (SharingConflict(source->path, source->host, GENERIC_READ, FILE_SHARE_READ, KnownStatus(*source))) return FALSE;
    const DWORD to = TargetAttributes(*dest);
    if (to != INVALID_FILE_ATTRIBUTES) {
        if (failIfExists) return Fail(ERROR_FILE_EXISTS);
        if (IsFolder(to) || IsReadOnly(to)) return Fail(ERROR_ACCESS_DENIED);
    } else if (!ParentFolderExists(*dest)) {
        return FALSE;
    }
    if (Unwritable(*dest)) return FALSE;
    if (to != INVALID_FILE_ATTRIBUTES &&
        (SharingConflict(dest->path, dest->host, GENERIC_WRITE, 0, KnownStatus(*dest)) ||
         RunningImageConflict(dest->path)))
        return FALSE;
    if (UnreadableFile(source->host)) return Fail(ERROR_CRC);
    return CopyContent(*source, *dest) ? TRUE : FALSE;
}

BOOL MoveFile(LPCSTR existing, LPCSTR newName) { return MoveFileEx(existing, newName, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileEx(LPCSTR existing, LPCSTR newName, DWORD flags) {
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return AddPendingOperation(existing, newName, flags) ? TRUE : FALSE;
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
    if (!IsFolder(from) && DeleteConflict(source->path, source->host, KnownStatus(*source))) return FALSE;
    const bool sameEntry = source->host == dest->host;  // a change of case only
    const DWORD to = sameEntry ? INVALID_FILE_ATTRIBUTES : TargetAttributes(*dest);
    if (to != INVALID_FILE_ATTRIBUTES) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING) || IsFolder(from)) return Fail(ERROR_ALREADY_EXISTS);
        if (IsFolder(to) || IsReadOnly(to)) return Fail(ERROR_ACCESS_DENIED);
        if (DeleteConflict(dest->path, dest->host, KnownStatus(*dest)) || RunningImageConflict(dest->path))
            return FALSE;
    } else if (!ParentFolderExists(*dest)) {
        return FALSE;
    }
    const bool sameDrive = win32::EqualsNoCase(source->path.drive, dest->path.drive);
    if (!sameDrive && IsFolder(from)) return Fail(ERROR_NOT_SAME_DEVICE);
    if (!sameDrive && !(flags & MOVEFILE_COPY_ALLOWED)) return Fail(ERROR_NOT_SAME_DEVICE);
    // The new name's case, also when only the case changes.
    const std::string destHost = (fs::path(dest->host).parent_path() / dest->path.parts.back()).string();
    std::error_code error;
    if (sameEntry) {
        fs::rename(source->host, destHost, error);
        if (error) return Fail(ERROR_ACCESS_DENIED);
        MoveSideData(source->host, destHost);
        return TRUE;
    }
    if (to != INVALID_FILE_ATTRIBUTES) RemoveSideData(dest->host);
    fs::rename(source->host, to != INVALID_FILE_ATTRIBUTES ? dest->host : destHost, error);
    if (error) return Fail(ERROR_ACCESS_DENIED);
    MoveSideData(source->host, to != INVALID_FILE_ATTRIBUTES ? dest->host : destHost);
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
    if (Unwritable(*target) || DeleteConflict(target->path, target->host, KnownStatus(*target)) ||
        RunningImageConflict(target->path))
        return FALSE;
    std::error_code error;
    if (!fs::remove(target->host, error)) return Fail(ERROR_ACCESS_DENIED);
    RemoveSideData(target->host);
    return TRUE;
}

BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
    const auto target = ResolveTarget(pathName);
    if (!target) return FALSE;
    if (target->path.parts.empty() || TargetAttributes(*target) != INVALID_FILE_ATTRIBUTES)
        return Fail(ERROR_ALREADY_EXISTS);
    if (!ParentFolderExists(*target) || Unwritable(*target)) return FALSE;
    std::error_code error;
    if (!fs::create_directory(target->host, error)) return Fail(ERROR_ACCESS_DENIED);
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
        if (errno != ENOTEMPTY && errno != EEXIST) return Fail(ERROR_ACCESS_DENIED);
        if (!FolderEmpty(target->host)) return Fail(ERROR_DIR_NOT_EMPTY);
        std::error_code error;
        fs::remove_all(target->host, error);
        if (error) return Fail(ERROR_ACCESS_DENIED);
    }
    RemoveSideData(target->host);
    return TRUE;
}
