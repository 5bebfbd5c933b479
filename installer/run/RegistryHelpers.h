#pragma once
// Registry reads with the installer's shared access masks (Globals.RegistryReadMask),
// which choose the default or the 64-bit view.

#include <string>

#include "win32/Registry.h"

namespace installer {

// The default view: write 0x3F, read 0x20019.
void SetRegistryAccess32();
// The 64-bit view: write 0x13F, read 0x20119.
void SetRegistryAccess64();

// True when the key opens with the current read mask.
bool RegKeyExists(HKEY root, const std::string& keyPath);

}  // namespace installer
