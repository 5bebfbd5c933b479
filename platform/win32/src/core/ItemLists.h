#pragma once
// The shell's item lists as this layer keeps them: a marker and the path, in
// CoTaskMemAlloc memory, so ILFree and CoTaskMemFree release them.

#include <optional>
#include <string>

#include "win32/CommonDialogs.h"

namespace win32::core {

// Null when the memory cannot be had.
PIDLIST_ABSOLUTE NewItemList(const std::string& path);
// The path an item list holds; nothing for memory that is not one.
std::optional<std::string> ItemListPath(PCIDLIST_ABSOLUTE pidl);
// The last name of a path ("C:" for a drive's root).
std::string DisplayNameOf(const std::string& path);

}  // namespace win32::core
