/*
 * Saves a text so that the target is either replaced as a whole or left as it was. The content
 * goes to a temporary file beside the target, and Commit renames it over the target once writing
 * and closing have succeeded; a writer dropped without a commit removes it. Disk faults can be
 * injected for the whole process, and the steps that open, write and rename then fail as a real
 * disk would.
 */
#include "velquin/settings/SafeFileWriter.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "win32/HostNames.h"

namespace {

std::atomic<DiskFault> InjectedFault{DiskFault::None};
std::atomic<std::size_t> BytesBeforeFull{0};

// A file on a disk that fills up: the bytes beyond the room never arrive and the
// write reports ENOSPC, as a full disk does.
struct FillingFile {
    std::FILE* file;
    std::size_t room;
};

ssize_t WriteUntilFull(void* cookie, const char* data, std::size_t size) {
    auto* target = static_cast<FillingFile*>(cookie);
    // With 10 bytes of room and 16 to write, 10 reach the file, the room drops to 0 and errno
    // becomes ENOSPC.
    const std::size_t fits = std::min(size, target->room);
    const std::size_t written = std::fwrite(data, 1, fits, target->file);
    target->room -= written;
    if (written == size) return static_cast<ssize_t>(written);
    errno = ENOSPC;
    return written > 0 ? static_cast<ssize_t>(written) : -1;
}

int CloseFillingFile(void* cookie) {
    auto* target = static_cast<FillingFile*>(cookie);
    // The result is passed on, so a failing close of the real file also fails the close of the
    // wrapping stream.
    const int result = std::fclose(target->file);
    delete target;
    return result;
}

std::FILE* OpenTemporary(const std::filesystem::path& path) {
    const DiskFault fault = InjectedFault;
    if (fault == DiskFault::CannotCreate) {
        // SaveTextFile derives its result from errno, so the simulated refusal has to set it too.
        errno = EACCES;
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || fault != DiskFault::DiskFull) return file;
    auto* filling = new FillingFile{file, BytesBeforeFull};  // the stream owns it: its close deletes it
    std::FILE* wrapped = fopencookie(filling, "wb", {nullptr, WriteUntilFull, nullptr, CloseFillingFile});
    // No stream took over the object, so the file and the object are released here.
    if (!wrapped) CloseFillingFile(filling);
    return wrapped;
}

void ReplaceTarget(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    if (InjectedFault == DiskFault::RenameRefused)
        error = std::make_error_code(std::errc::permission_denied);
    else
        std::filesystem::rename(from, to, error);
}

}  // namespace

void InjectDiskFault(DiskFault fault, std::size_t bytesBeforeFull) {
    // Stored before the fault, so a thread that sees the new fault also sees its byte count.
    BytesBeforeFull = bytesBeforeFull;
    InjectedFault = fault;
}

SafeFileWriter::SafeFileWriter(std::filesystem::path target)
    : m_target(win32::NativeHostPath(target.string())), m_temporary(m_target.string() + ".tmp") {
    m_file = OpenTemporary(m_temporary);
}

SafeFileWriter::~SafeFileWriter() {
    // Still open means that Commit was not reached, so the partial file is discarded.
    if (m_file) {
        std::fclose(m_file);
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
    }
}

bool SafeFileWriter::Commit() {
    if (!m_file) return false;
    // The error flag also catches earlier short writes that the caller did not check.
    const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    // Keeps the destructor from closing the stream again and makes a second Commit return false.
    m_file = nullptr;
    std::error_code error;
    if (written && closed) ReplaceTarget(m_temporary, m_target, error);
    if (!written || !closed || error) {
        std::filesystem::remove(m_temporary, error);
        return false;
    }
    return true;
}

SaveResult SaveTextFile(const std::filesystem::path& path, std::string_view text) {
    const auto refused = [] { return errno == EROFS ? SaveResult::WriteProtected : SaveResult::CannotCreate; };
    // Clears an older error, which refused could otherwise mistake for the reason.
    errno = 0;
    const std::string host = win32::NativeHostPath(path.string());
    // An existing file that is not writable is refused here, because a rename needs write
    // permission on the directory only and would replace it.
    if (::access(host.c_str(), F_OK) == 0 && ::access(host.c_str(), W_OK) != 0) return refused();
    SafeFileWriter writer(path);
    if (!writer.File()) return refused();
    std::fwrite(text.data(), 1, text.size(), writer.File());  // a short write fails the commit
    return writer.Commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}
