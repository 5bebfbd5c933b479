#pragma once
// The names of an open folder, read straight from the file system.

#include <sys/types.h>

#include <functional>

namespace win32::system {

// What a folder's listing tells of an entry. A link's entry says nothing of what it
// leads to, and some file systems tell no type at all.
enum class EntryType : unsigned char {
    Unknown,  // a link, or not told
    Folder,   // a folder
    File,     // a regular file
    Other,    // a device, a pipe or a socket
};
inline bool MayBeFolder(EntryType type) { return type == EntryType::Folder || type == EntryType::Unknown; }

// Calls add for each name of the folder open as fd but "." and "..", with its type and
// inode as listed. False when the folder cannot be read.
bool ReadFolderNames(int fd, const std::function<void(const char* name, EntryType type, ino_t inode)>& add);

}  // namespace win32::system
