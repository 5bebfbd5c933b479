#pragma once
// The registry's storage: a key is a host folder under <root>/registry (HKLM, HKU),
// its subkeys are folders named after them (escaped), its values sit in the side
// file ":values" in the order they were first set. No access checks here.

#include <optional>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace win32::system {

// A physical key: "HKLM" or "HKU" and the names below it.
using KeyPath = std::vector<std::string>;

struct RegistryValue {
    std::string name;  // "" for the default value
    DWORD type = 0;
    std::string data;  // raw bytes
};

// The key's host folder if the key exists.
std::optional<std::string> FindKeyFolder(const KeyPath& key);
// Creates the key and missing parents; whether it existed before.
bool CreateKeyFolders(const KeyPath& key, bool* existed);
std::vector<std::string> SubkeyNames(const KeyPath& key);  // in name order, as created
std::vector<RegistryValue> ReadValues(const KeyPath& key);
// Replaces or adds the value; false when the key is missing.
bool WriteValue(const KeyPath& key, const RegistryValue& value);
// ERROR_SUCCESS; ERROR_FILE_NOT_FOUND when the key or the value is missing;
// ERROR_CANTWRITE when the store could not be written (the value is kept).
DWORD RemoveValue(const KeyPath& key, const std::string& name);
// The key with everything below it; false when missing.
bool RemoveKey(const KeyPath& key);

}  // namespace win32::system
