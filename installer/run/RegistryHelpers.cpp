/*
 * Sets the shared access masks and tests for a key by opening and at once closing it; a key that
 * cannot be opened for reading counts as missing.
 */
#include "installer/run/RegistryHelpers.h"

#include "installer/run/InstallerGlobals.h"

namespace installer {

void SetRegistryAccess32() {
    Globals.RegistryWriteMask = 0x3F;
    Globals.RegistryReadMask = 0x20019;
}

void SetRegistryAccess64() {
    Globals.RegistryWriteMask = 0x13F;
    Globals.RegistryReadMask = 0x20119;
}

bool RegKeyExists(HKEY root, const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath.c_str(), 0, Globals.RegistryReadMask, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

}  // namespace installer
