#pragma once
// Whether the running Windows is one of the systems named in a comma-separated list
// of keywords (95, 98SE, NT4SP6, XP, XPORIG, VISTA, 2008R2SP1, 7, 8, 2012, ALL64BIT ...).

#include <string_view>

#include "installer/common/InstallerGlobals.h"

namespace installer {

// True when one element, or ALL64BIT / ALL32BIT anywhere in the list, matches os.
// An empty list or an unknown version (major 0) gives false.
bool IsOsInList(std::string_view list, const WindowsVersionValues& os = OsInfo);

}  // namespace installer
