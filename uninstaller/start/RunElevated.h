#pragma once
// Starting a program through the shell's "runas" verb, which asks the user to elevate.

#include <string>

#include "win32/Types.h"

namespace uninstaller {

// The started program's process (the caller waits for it and closes it); null when the
// shell did not start it (the user declined) or gave no process.
// folder: empty for the program's own folder.
HANDLE RunElevated(HWND owner, const std::string& file, const std::string& parameters, const std::string& folder);

}  // namespace uninstaller
