// Folder names through getdents64: one call per buffer of names, no status of the folder.
#include "FolderNames.h"

#include <dirent.h>

#include <cstring>

namespace win32::system {

namespace {

// A link (DT_LNK) and an entry whose type is not told (DT_UNKNOWN) both end in the default, so
// MayBeFolder holds for them.
EntryType TypeOf(unsigned char listed) {
    switch (listed) {
        case DT_DIR: return EntryType::Folder;
        case DT_REG: return EntryType::File;
        case DT_FIFO:
        case DT_CHR:
        case DT_BLK:
        case DT_SOCK: return EntryType::Other;
        default: return EntryType::Unknown;
    }
}

}  // namespace

bool ReadFolderNames(int fd, const std::function<void(const char* name, EntryType type, ino_t inode)>& add) {
    alignas(8) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(fd, buffer, sizeof buffer);
        // Names from earlier buffers have already gone to add by then, so after false they may be
        // only part of the folder.
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // Moved on before the check below, whose continue would otherwise meet the same entry
            // forever.
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            add(name, TypeOf(entry->d_type), entry->d_ino);
        }
    }
}

}  // namespace win32::system
