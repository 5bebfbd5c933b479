#pragma once
// Uninstall entries that "/CLEAR" deletes before the already-installed check. Each is
// kept as it stood, and an installer that ends without installing (any exit code but
// 0 and 3010) writes it back: an installed program keeps its entry when the run stops
// short (files already in the folder, a cancel, a failure).

#include <string>

#include "win32/Registry.h"

namespace installer {

// Deletes the key (no subkeys, as DeleteRegistryKey) in the current view, keeping its
// values first when it exists.
void ClearKeepingEntry(HKEY root, const std::string& parentPath, const std::string& subkeyName);
// Writes the kept entries back where they are missing; forgets them.
void PutBackClearedEntries();
// The run installed: the kept entries are forgotten.
void ForgetClearedEntries();
// "/CLEAR" deleted this program's entry: an install of this very definition was recorded
// and its record may be lost, so what it left exactly as this definition makes it is
// taken over as the run's own.
bool ClearedAnEntry();

}  // namespace installer
