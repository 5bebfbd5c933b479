// The data of a copy: into a new file named once whole, or over an old one.
#include "CopySteps.h"

#include <errno.h>
#include <stdio.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "KeptFolders.h"

namespace win32::system {

Place PlaceOf(const FileTarget& target) {
    if (!target.entry.folder) return {AT_FDCWD, target.host};
    return {target.entry.folder->Fd(), target.host.substr(target.host.rfind('/') + 1)};
}

namespace {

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

// Larger files move through a pipe of their own, as large as the host lets one be made
// without privileges: sendfile's pipe holds 64 KiB, and each pass through it costs a
// lookup of the source's pages and a write call into the target, small pieces at a time.
constexpr off_t kPipedFile = 1 << 20;
constexpr int kPipeBytes = 1 << 20;

// An open pipe, closed with it.
class Pipe {
public:
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        for (const int end : ends_)
            if (end >= 0) close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    [[nodiscard]] bool Open() const { return ends_[0] >= 0; }
    [[nodiscard]] int Read() const { return ends_[0]; }
    [[nodiscard]] int Write() const { return ends_[1]; }

private:
    int ends_[2] = {-1, -1};
};

// Moves what the pipe holds, bytes of it, into out.
bool Drain(const Pipe& pipe, int out, ssize_t bytes) {
    while (bytes > 0) {
        const ssize_t written =
            splice(pipe.Read(), nullptr, out, nullptr, static_cast<std::size_t>(bytes), SPLICE_F_MOVE);
        if (written <= 0) return false;
        bytes -= written;
    }
    return true;
}

// Moves up to size bytes from in's position into out's, step by step: step(left) moves
// some of the bytes left and says how many (0: in ended early, what there was is
// copied; negative: a failure). The bytes moved, or none on a failure.
template <typename Step>
std::optional<off_t> MoveInSteps(off_t size, Step step) {
    off_t left = size;
    while (left > 0) {
        const ssize_t moved = step(static_cast<std::size_t>(left));
        if (moved < 0) return std::nullopt;
        if (moved == 0) break;
        left -= moved;
    }
    return size - left;
}

// Through the pipe.
std::optional<off_t> MoveThrough(const Pipe& pipe, int in, int out, off_t size) {
    return MoveInSteps(size, [&](std::size_t left) -> ssize_t {
        const ssize_t taken = splice(in, nullptr, pipe.Write(), nullptr, left, SPLICE_F_MOVE);
        return taken > 0 && !Drain(pipe, out, taken) ? -1 : taken;
    });
}

// Through sendfile's own pipe.
std::optional<off_t> Send(int in, int out, off_t size) {
    return MoveInSteps(size, [&](std::size_t left) { return sendfile(out, in, nullptr, left); });
}

// Moves up to size bytes from in's position into out's, the large file's way where it
// is large: the bytes moved (fewer when in ended early), or none on a failure.
std::optional<off_t> MoveData(int in, int out, off_t size) {
    if (size < kPipedFile) return Send(in, out, size);
    // Its blocks reserved at once, not one by one as the data comes; a file system that
    // cannot reserve ahead still takes the data.
    fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size);
    const Pipe pipe;
    if (!pipe.Open()) return Send(in, out, size);
    fcntl(pipe.Write(), F_SETPIPE_SZ, kPipeBytes);  // a smaller pipe only moves slower
    return MoveThrough(pipe, in, out, size);
}

}  // namespace

std::optional<off_t> FillCopy(int in, const struct stat& status, int out, bool created) {
    const mode_t mode = status.st_mode & 07777;
    const auto mask = CreationMask();
    const bool ok = (created && mask && (mode & ~*mask) == mode) || fchmod(out, mode) == 0;
    const auto moved = ok ? MoveData(in, out, status.st_size) : std::nullopt;
    const struct timespec times[2] = {{0, UTIME_OMIT}, status.st_mtim};
    if (!moved || futimens(out, times) != 0) return std::nullopt;
    return moved;
}

namespace {

// The profile's failing call "CopyFileData" makes the transfer stop half-way, as a
// full disk does.
Copied Finished(bool written, bool stop) {
    if (!written) return Copied::Failed;
    return stop ? Copied::Stopped : Copied::Whole;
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

}  // namespace

// Written into an unnamed file and linked under the name once whole, so the name never
// stands for part of a copy and a failure leaves nothing behind. NotThisWay: the file
// system has no unnamed files.
Copied CopyToNewName(int in, const struct stat& status, const Place& to, bool stop) {
    const int out = OpenUnnamedBeside(to, status.st_mode & 07777);
    if (out < 0) return errno == EOPNOTSUPP || errno == EISDIR ? Copied::NotThisWay : Copied::Failed;
    Copied copied = Finished(FillCopy(in, status, out, true).has_value(), stop);
    if (copied == Copied::Whole && !LinkUnnamed(out, to)) copied = errno == EEXIST ? Copied::NameTaken : Copied::Failed;
    close(out);
    return copied;
}

// Written under a layer name beside it and renamed over it, so the name is always
// either the old file or the whole new one. Not replacing, the rename takes only a free
// name: a file made there meanwhile stays.
Copied CopyOverName(int in, const struct stat& status, const Place& to, bool stop, bool replace) {
    const Place part{to.folder, to.name + ":copying"};
    const int out = openat(part.folder, part.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IWUSR);
    if (out < 0) return Copied::Failed;
    bool written = FillCopy(in, status, out, false).has_value();
    if (close(out) != 0) written = false;
    Copied copied = Finished(written, stop);
    if (copied == Copied::Whole && renameat2(part.folder, part.name.c_str(), to.folder, to.name.c_str(),
                                             replace ? 0U : unsigned{RENAME_NOREPLACE}) != 0)
        copied = errno == EEXIST ? Copied::NameTaken : Copied::Failed;
    if (copied != Copied::Whole) unlinkat(part.folder, part.name.c_str(), 0);
    return copied;
}

}  // namespace win32::system
