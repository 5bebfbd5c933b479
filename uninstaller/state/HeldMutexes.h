#pragma once
// Named mutexes as turns between the uninstaller's processes and the installer: one
// taken and held, and a look whether another process holds one.

#include <string>

#include "win32/Types.h"

namespace uninstaller {

// The named mutex, owned; null on failure. Created owned, a mutex that exists already
// is not owned: another program may have it open only to look (the installer's wait,
// a cancelled install's, a first copy's look), and its holder then held nothing. So
// one that existed is waited for.
HANDLE TakeNamedMutex(const std::string& name);

// Whether another process holds it; a mutex that only exists is free.
bool HeldElsewhere(const std::string& name);

}  // namespace uninstaller
