#pragma once
// The names of an open folder, read straight from the file system.

#include <functional>

namespace win32::system {

// Calls add for each name of the folder open as fd but "." and "..", with whether it
// may be a folder (false: the listing showed it is no folder, nor a link to one).
// False when the folder cannot be read.
bool ReadFolderNames(int fd, const std::function<void(const char* name, bool mayBeFolder)>& add);

}  // namespace win32::system
