#pragma once
// The steps of a file copy that CopyFile and a staged copy share. The data steps touch
// no state of the layer (no profile, no caches, no last error), so a staged copy runs
// them on any thread; the checks run on the caller's thread.

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "FileTargets.h"
#include "win32/Types.h"

namespace win32::system {

// Where an operation reaches an entry: relative to its kept folder, else by its whole path.
struct Place {
    int folder = AT_FDCWD;
    std::string name;
};
Place PlaceOf(const FileTarget& target);

// The two names of a copy that passed CopyFile's checks.
struct CopyNames {
    FileTarget source;
    FileTarget dest;
};
// CopyFile's checks of its names, in its order, resolving them into names: false, with
// the error set, when one fails.
bool CheckCopy(LPCSTR existing, LPCSTR newName, BOOL failIfExists, CopyNames& names);

enum class Copied {
    Whole,
    Failed,
    Stopped,     // as at a full disk: the profile's failing "CopyFileData", or unreadable data
    NotThisWay,  // try the other way
    NameTaken,   // a file was made under the new name meanwhile, and stays as it is
};

// Writes the bytes, permissions and modification time of the regular file open as in
// (of status) into out. created: out was just made with status's permissions asked for.
// The bytes written (fewer than status's size when the file ended early), or none.
std::optional<off_t> FillCopy(int in, const struct stat& status, int out, bool created);

// The data of the regular file open as in (of status) into a new file at the place.
// stop: the profile's failing "CopyFileData" is set or the data is unreadable, so the
// copy stops before it is named.
Copied CopyToNewName(int in, const struct stat& status, const Place& to, bool stop);
// The same over whatever is at the place when replace, else only while the place is free.
Copied CopyOverName(int in, const struct stat& status, const Place& to, bool stop, bool replace);

}  // namespace win32::system
