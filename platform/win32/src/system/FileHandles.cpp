// CreateFile and the calls on an open file handle.
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "ChangeLimit.h"
#include "FileTargets.h"
#include "OpenFiles.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"

namespace fs = std::filesystem;
using namespace win32::system;

namespace {

// Keeps just the three bits that the later checks test. GENERIC_ALL turns into reading and
// writing, without DELETE.
DWORD NormalizedAccess(DWORD access) {
    if (access & GENERIC_ALL) access |= GENERIC_READ | GENERIC_WRITE;
    return access & (GENERIC_READ | GENERIC_WRITE | DELETE);
}

// The returned shared pointer keeps the file object alive until the calling function is done with
// it.
std::shared_ptr<FileObject> FileOrError(HANDLE handle) {
    auto f = FindFile(handle);
    if (!f) SetLastError(ERROR_INVALID_HANDLE);
    return f;
}

// Windows runs any program image, whoever wrote it: a file whose first bytes are written
// as a host program's may be run as the host's programs are, where it may be read.
void MarkWrittenProgram(int fd, const void* buffer, DWORD size) {
    static constexpr char kImage[] = {0x7f, 'E', 'L', 'F'};
    if (size < sizeof kImage || std::memcmp(buffer, kImage, sizeof kImage) != 0) return;
    struct stat status {};
    // Only a write at the very start of the file counts; the same bytes further on are plain data.
    if (lseek(fd, 0, SEEK_CUR) != 0 || fstat(fd, &status) != 0) return;
    const mode_t mode = status.st_mode & 07777;
    // Shifting the read bits right by two gives the execute bits of the same classes: 0644 adds
    // 0111 and becomes 0755, while 0640 becomes 0750.
    fchmod(fd, mode | ((mode & 0444) >> 2));
}

}  // namespace

// The checks run from the name to the sharing rules before the host file is touched, and their
// order decides which error a caller sees when several apply.
HANDLE CreateFile(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                  DWORD flagsAndAttributes, HANDLE) {
    const auto target = ResolveTarget(fileName);
    if (!target) return INVALID_HANDLE_VALUE;
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    access = NormalizedAccess(access);
    const DWORD existing = TargetAttributes(*target);
    const bool exists = existing != INVALID_FILE_ATTRIBUTES;
    // Comes before the disposition checks, so CREATE_NEW on a folder's name reports
    // ERROR_ACCESS_DENIED and not ERROR_FILE_EXISTS.
    if (exists && (existing & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (!exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)) {
        SetNotFound(*target);
        return INVALID_HANDLE_VALUE;
    }
    if (exists && disposition == CREATE_NEW) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    if (!exists && !ParentFolderExists(*target)) return INVALID_HANDLE_VALUE;
    // OPEN_ALWAYS keeps the contents of a file that exists, and CREATE_ALWAYS on a free name has
    // nothing to cut.
    const bool truncates = exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    // Making or emptying a file changes the disk even when the caller asks only to read, so both
    // count as writing.
    const bool writes = (access & (GENERIC_WRITE | DELETE)) || truncates || !exists;
    if (writes && Unwritable(*target)) return INVALID_HANDLE_VALUE;
    if (exists && (existing & FILE_ATTRIBUTE_READONLY) && ((access & (GENERIC_WRITE | DELETE)) || truncates)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Truncation is put to the sharing check as write access, even if the handle itself will only
    // read.
    if (exists && SharingConflict(*target, access | (truncates ? GENERIC_WRITE : 0), shareMode))
        return INVALID_HANDLE_VALUE;

    int flags = O_CLOEXEC | O_CREAT;
    flags |= (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    if (truncates) flags |= O_TRUNC;
    // O_TRUNC together with O_RDONLY is undefined by POSIX, so the descriptor is opened for both.
    // The handle gains nothing by it, as WriteFile tests the access stored in the file object.
    if (truncates && !(access & GENERIC_WRITE)) flags = (flags & ~O_RDONLY) | O_RDWR;
    const int fd = open(target->host.c_str(), flags, 0666);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // CREATE_ALWAYS resets the attributes of an existing file too, while OPEN_ALWAYS and
    // TRUNCATE_EXISTING leave them alone. The archive bit is always added.
    if (!exists || disposition == CREATE_ALWAYS) {
        const DWORD wanted = flagsAndAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                   FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY);
        StoreAttributes(target->host, false, wanted | FILE_ATTRIBUTE_ARCHIVE);
    }
    auto file = std::make_shared<FileObject>();
    file->fd = fd;
    file->access = access;
    file->share = shareMode;
    file->host = target->host;
    file->deleteOnClose = (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
    // An unreadable file still opens; ReadFile then fails with ERROR_CRC.
    file->unreadable = (access & GENERIC_READ) && UnreadableFile(target->host);
    AddOpenFile(file);
    if (!exists || truncates) CountChange(target->host);
    // The last error is set on success too: with CREATE_ALWAYS and OPEN_ALWAYS it is how a caller
    // learns whether the file was there before.
    SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
    return win32::core::AddKernelObject(file);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped) {
    if (read) *read = 0;
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    if (overlapped || (!buffer && toRead)) return Fail(ERROR_INVALID_PARAMETER);
    if (!(f->access & GENERIC_READ)) return Fail(ERROR_ACCESS_DENIED);
    if (f->unreadable) return Fail(ERROR_CRC);
    DWORD total = 0;
    // read may return fewer bytes than asked, so the loop goes on until the request is filled or
    // the file ends. At the end of the file the call succeeds with a count of zero.
    while (total < toRead) {
        const ssize_t n = ::read(f->fd, static_cast<char*>(buffer) + total, toRead - total);
        if (n < 0) return Fail(ERROR_READ_FAULT);
        if (n == 0) break;
        total += static_cast<DWORD>(n);
    }
    if (read) *read = total;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID overlapped) {
    if (written) *written = 0;
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    if (overlapped || (!buffer && toWrite)) return Fail(ERROR_INVALID_PARAMETER);
    if (!(f->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    // An injected failure strikes midway, as a full disk does: half the data is written.
    const bool failing = win32::system::Failing("WriteFile");
    // Taken right after Failing, before later calls can replace the error that an injected failure
    // is to report.
    DWORD error = GetLastError();
    if (failing) toWrite /= 2;
    // Room is asked for the amount already halved. Of 100 bytes with an injected failure 50 are
    // wanted; if 30 fit, 30 are written and ERROR_DISK_FULL is reported.
    const DWORD room = static_cast<DWORD>(win32::system::TakeDiskBytes(toWrite));
    const bool full = room < toWrite;
    if (full) {
        toWrite = room;
        error = ERROR_DISK_FULL;
    }
    // Has to run before the write, since it looks for a file position of zero.
    MarkWrittenProgram(f->fd, buffer, toWrite);
    DWORD total = 0;
    while (total < toWrite) {
        const ssize_t n = ::write(f->fd, static_cast<const char*>(buffer) + total, toWrite - total);
        if (n <= 0) return Fail(ERROR_DISK_FULL);
        total += static_cast<DWORD>(n);
    }
    // The count is stored and the change counted before the failure is returned, so a caller can
    // see how much of a short write reached the file.
    if (written) *written = total;
    if (total > 0) CountChange(f->host);
    if (failing || full) return Fail(error);
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
    const auto f = FileOrError(file);
    if (!f) return INVALID_SET_FILE_POINTER;
    const int whence = method == FILE_BEGIN     ? SEEK_SET
                       : method == FILE_CURRENT ? SEEK_CUR
                       : method == FILE_END     ? SEEK_END
                                                : -1;
    if (whence < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // With a high half, the low half is taken as unsigned so its top bit cannot spill upwards: -10
    // is passed as high -1 and low 0xFFFFFFF6. Without one, distance keeps its sign, so -10 from
    // FILE_END works directly.
    const long long offset = distanceHigh ? (static_cast<long long>(*distanceHigh) << 32) | static_cast<DWORD>(distance)
                                          : static_cast<long long>(distance);
    const off_t at = lseek(f->fd, static_cast<off_t>(offset), whence);
    if (at < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<long long>(at) >> 32);
    // The low half of a valid position can equal INVALID_SET_FILE_POINTER, as at 4294967295. The
    // cleared error tells that case from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(at & 0xFFFFFFFF);
}

// Cuts the file at the current position, or extends it with zero bytes when the position lies past
// the end.
BOOL SetEndOfFile(HANDLE file) {
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    if (!(f->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    const off_t at = lseek(f->fd, 0, SEEK_CUR);
    return at >= 0 && ftruncate(f->fd, at) == 0 ? TRUE : Fail(ERROR_DISK_FULL);
}

BOOL FlushFileBuffers(HANDLE file) {
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    return fsync(f->fd) == 0 ? TRUE : Fail(ERROR_WRITE_FAULT);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
    // A file of 5368709120 bytes gives a high half of 1 and a low half of 1073741824. Without
    // sizeHigh the caller gets the low half alone.
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    struct stat st {};
    if (!size || fstat(f->fd, &st) != 0) return Fail(ERROR_INVALID_PARAMETER);
    size->QuadPart = static_cast<LONGLONG>(st.st_size);
    return TRUE;
}

BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    struct stat st {};
    if (fstat(f->fd, &st) != 0) return Fail(ERROR_INVALID_HANDLE);
    // Splits the 64-bit time into its two halves; a null pointer means that the caller does not
    // want this time.
    auto put = [](LPFILETIME out, const timespec& ts) {
        if (!out) return;
        const ULONGLONG t = FileTimeFromUnix(ts.tv_sec, ts.tv_nsec);
        out->dwLowDateTime = static_cast<DWORD>(t & 0xFFFFFFFF);
        out->dwHighDateTime = static_cast<DWORD>(t >> 32);
    };
    put(creation, st.st_mtim);  // the host keeps no creation time
    put(lastAccess, st.st_atim);
    put(lastWrite, st.st_mtim);
    return TRUE;
}

BOOL SetFileTime(HANDLE file, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    const auto f = FileOrError(file);
    if (!f) return FALSE;
    if (!(f->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
    // UTIME_OMIT makes futimens leave a time as it is, so one passed as null keeps its value. The
    // creation time argument is ignored.
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    auto take = [](const FILETIME* in, timespec* out) {
        if (!in) return;
        long long seconds = 0;
        long nanoseconds = 0;
        UnixFromFileTime((static_cast<ULONGLONG>(in->dwHighDateTime) << 32) | in->dwLowDateTime, &seconds,
                         &nanoseconds);
        out->tv_sec = static_cast<time_t>(seconds);
        out->tv_nsec = nanoseconds;
    };
    take(lastAccess, &times[0]);
    take(lastWrite, &times[1]);
    return futimens(f->fd, times) == 0 ? TRUE : Fail(ERROR_ACCESS_DENIED);
}
