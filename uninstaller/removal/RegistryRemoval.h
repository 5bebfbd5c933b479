#pragma once
// The definition file's REGISTRY section carried out: the keys and values the install
// deleted or changed come back, the ones it made go. Every failure is passed over.

namespace uninstaller {

void RestoreRegistryKeys();
void RestoreRegistryValues();
void DeleteRegistryValues();
// From the last key to the first, so a key made inside another goes before it. With
// "/NR" only the uninstall entry goes.
void DeleteRegistryKeys();

}  // namespace uninstaller
