#include "win32/HostFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

// Plain reads straight into the string, sized once from the file's own size: the
// store's small files are read many times in a run, and large ones (a firmware file)
// would otherwise be copied and grown on the way.
std::optional<std::string> ReadHostFile(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // One byte past the size, so that the read which finds the end needs no more room.
    // Files under /proc tell no size; they, and a file that grew, are read to their end.
    const bool sized = ::fstat(fd, &st) == 0 && st.st_size > 0;
    std::string content(sized ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) content.resize(2 * content.size());
        const ssize_t n = ::read(fd, content.data() + filled, content.size() - filled);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    content.resize(filled);
    return content;
}

}  // namespace win32
