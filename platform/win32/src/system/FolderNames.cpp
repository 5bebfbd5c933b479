// Folder names through getdents64: one call per buffer of names, no status of the folder.
#include "FolderNames.h"

#include <dirent.h>

#include <cstring>

namespace win32::system {

bool ReadFolderNames(int fd, const std::function<void(const char* name, bool mayBeFolder)>& add) {
    alignas(8) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(fd, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            add(name, entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK);
        }
    }
}

}  // namespace win32::system
