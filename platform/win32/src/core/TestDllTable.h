#pragma once
// The entry points of a test DLL file (TestDlls.h); nothing when the file is none.

#include <map>
#include <optional>
#include <string>

#include "win32/Types.h"

namespace win32::core {

std::optional<std::map<std::string, FARPROC>> TestDllEntries(const std::string& hostPath);

}  // namespace win32::core
