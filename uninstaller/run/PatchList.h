#pragma once
// The program folder's patch list "qormpatch.dat": one line per installed patch, its
// name, "/*\" and its version.

#include <string>

namespace uninstaller {

// Drops the lines of this patch (Definition's NAME and VERSION, trimmed, any case); the
// file goes with its last line. Errors are ignored.
void RemoveFromPatchList(const std::string& list);

}  // namespace uninstaller
