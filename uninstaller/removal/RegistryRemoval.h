#pragma once
// The definition file's REGISTRY section carried out: the keys and values the install
// deleted or changed come back, the ones it made go. Every failure is passed over.

namespace uninstaller {

void RestoreRegistryKeys();
void RestoreRegistryValues();
void DeleteRegistryValues();
// From the last key to the first, so a key made inside another goes before it; the
// uninstall entry stays for DeleteUninstallEntry, the removal's last step but the
// folders', so that the user can start a removal cut short again.
void DeleteRegistryKeys();
void DeleteUninstallEntry();

}  // namespace uninstaller
