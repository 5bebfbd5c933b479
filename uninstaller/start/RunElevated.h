#pragma once
// Starting a program through the shell's "runas" verb, which asks the user to elevate.

#include <optional>
#include <string>

#include "win32/Types.h"

namespace uninstaller {

struct ElevatedStart {
    bool started = false;           // the shell started it (the user accepted)
    std::optional<DWORD> exitCode;  // when waited for
};

// folder: empty for the program's own folder. With wait the window events keep
// running while the program runs.
ElevatedStart RunElevated(HWND owner, const std::string& file, const std::string& parameters, const std::string& folder,
                          bool wait);

}  // namespace uninstaller
