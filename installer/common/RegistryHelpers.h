#pragma once
// The installer's registry module: reads and changes with the installer's shared access masks
// (Globals.RegistryReadMask), which choose the default or the 64-bit view. In an impersonation install
// (Globals.ImpersonationInstall) a key under HKEY_CURRENT_USER is the logged-on user's:
// the helpers impersonate the user around the read unless a step already does, and a
// failure to begin or end that ends the installer with exit code 30.

#include <cstdint>
#include <string>
#include <vector>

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

// The results (0 success, else the system's error code) of the last changing call,
// and the root of the per-install keys.
struct RegistryStatusWords {
    LONG Create = 0;
    LONG Set = 0;
    LONG DeleteValue = 0;
    LONG DeleteKey = 0;
    HKEY InstallRootKey = HKEY_LOCAL_MACHINE;  // HKEY_CURRENT_USER for a current-user install
};

extern RegistryStatusWords RegistryStatus;

// The root names a key path of the setup definition or an undo line begins with, in
// the order they are tested. HKEY_CLASSES_ROOT tells that file associations change.
struct RegistryRootName {
    const char* Name;
    HKEY Root;
};
inline const RegistryRootName kRegistryRootNames[] = {{"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                      {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                      {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                                      {"HKEY_USERS", HKEY_USERS}};

// The default view: write 0x3F, read 0x20019.
void SetRegistryAccess32();
// The 64-bit view: write 0x13F, read 0x20119.
void SetRegistryAccess64();

// The 64-bit view for a 64-bit install (INSTALLAS64BIT:) on 64-bit Windows, else the
// default view.
void SelectRegistryAccess(bool installAs64Bit);
// The 64-bit view only when the registry items are processed as 64-bit too
// (PROCESSREGISTRYAS64BIT:). The registry items step runs in it.
void SelectRegistryItemAccess(bool installAs64Bit, bool processRegistryAs64Bit);
// InstallRootKey from the install mode (1 all users, 2 current user; others: no change).
void SetInstallRootKey(std::int16_t installMode);

// The hive of the user the thread impersonates (null when it does not open).
HKEY OpenUserHive();
// The logged-on user's loaded hive under HKEY_USERS, by the account's SID (null when
// the account or its hive is not found).
HKEY OpenUserHiveBySid();

// Reads one value of an open key into RegistryValue (which it empties first).
void QueryRegValue(HKEY key, const std::string& valueName);

// True when the key opens with the current read mask.
bool RegKeyExists(HKEY root, const std::string& keyPath);

// The names of the key's sub-keys (none when the key does not open with the current
// read mask).
std::vector<std::string> SubKeyNames(HKEY root, const std::string& keyPath);
// The names of the key's values, as SubKeyNames.
std::vector<std::string> ValueNames(HKEY root, const std::string& keyPath);

// True when the key opens and the value reads (RegistryValue holds it; emptied on
// failure).
bool RegValueExists(HKEY root, const std::string& keyPath, const std::string& valueName);

// As RegValueExists, with the outcome in RegistryValue.Status (0 on success) only.
void ReadRegistryValueImpersonated(HKEY root, const std::string& keyPath, const std::string& valueName);

// Writes one value into an open key: REG_SZ and REG_EXPAND_SZ take text (stored with
// one terminating zero), REG_DWORD number; other types write nothing
// (ERROR_INVALID_PARAMETER). The system's result.
LONG WriteRegistryValue(HKEY key, const std::string& valueName, DWORD type, const std::string& text,
                        std::uint32_t number);

// The changing calls, each with the write mask; their results go to RegistryStatus.
// CreateRegistryKey makes every missing level. SetRegistryValue does not create the
// key (a missing key fails with ERROR_INVALID_HANDLE) and stores a REG_SZ text that
// holds two "%" as REG_EXPAND_SZ. DeleteRegistryKey deletes no subkeys (a key that
// has some is refused), in the 64-bit view when the write mask selects it.
void CreateRegistryKey(const std::string& keyPath, HKEY root);
// While set (an install run keeps a journal): told the undo line ("DELETEKEY:" with the
// root's name) of each level CreateRegistryKey is about to make, shallowest first,
// before it is made.
void SetKeyCreationHook(void (*hook)(const std::string& undoLine));
void SetRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName, const std::string& text,
                      std::uint32_t number, DWORD type);
void DeleteRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName);
void DeleteRegistryKey(HKEY root, const std::string& parentPath, const std::string& subkeyName);

}  // namespace installer
