#pragma once
// Registry reads with the installer's shared access masks (Globals.RegistryReadMask),
// which choose the default or the 64-bit view. In an impersonation install
// (Globals.ImpersonationInstall) a key under HKEY_CURRENT_USER is the logged-on user's:
// the helpers impersonate the user around the read unless a step already does, and a
// failure to begin or end that ends the installer with exit code 30.

#include <cstdint>
#include <string>

#include "win32/Registry.h"

namespace installer {

// The last value read: a text for REG_SZ and REG_EXPAND_SZ (without its terminating
// zero), a number for REG_DWORD.
struct SharedRegistryValue {
    DWORD Type = REG_NONE;
    std::string Text;
    std::uint32_t Number = 0;
    LONG Status = 0;  // 0 read; -1 another type; else the system's error code
};

extern SharedRegistryValue RegistryValue;

// The default view: write 0x3F, read 0x20019.
void SetRegistryAccess32();
// The 64-bit view: write 0x13F, read 0x20119.
void SetRegistryAccess64();

// Reads one value of an open key into RegistryValue (which it empties first).
void QueryRegValue(HKEY key, const std::string& valueName);

// True when the key opens with the current read mask.
bool RegKeyExists(HKEY root, const std::string& keyPath);

// True when the key opens and the value reads (RegistryValue holds it; emptied on
// failure).
bool RegValueExists(HKEY root, const std::string& keyPath, const std::string& valueName);

// As RegValueExists, with the outcome in RegistryValue.Status (0 on success) only.
void ReadRegistryValueImpersonated(HKEY root, const std::string& keyPath, const std::string& valueName);

}  // namespace installer
