#pragma once
// Making an HDROP (the test driver's DropFiles).

#include <string>
#include <vector>

#include "win32/Types.h"

namespace win32::core {
HDROP NewDrop(std::vector<std::string> files, POINT client, bool inClient);
}  // namespace win32::core
