#pragma once
// Kept folders let go of are ended on a helper thread, a batch at a time: removing a
// watch and closing a folder are system calls that need not hold up the lookup that
// made room. A watch waiting to be removed still delivers its changes, which nothing
// applies any more; a removal that comes after the same folder was watched again is
// seen as the watch's end (IN_IGNORED) by the next look, which drops that folder.

#include <memory>

namespace win32::system {

class FolderHandle;

// Removes watch (-1: none) from the inotify instance changes and lets go of folder,
// later.
void ReapLater(int changes, int watch, std::shared_ptr<const FolderHandle> folder);
// A watch just added is in use: a removal of it still waiting (the same folder let go
// of and watched again, which gives the same watch) is called off.
void WatchInUse(int changes, int watch);
// The instance changes is about to be closed: no watch of it is removed any more.
void ForgetWatchesOf(int changes);

}  // namespace win32::system
