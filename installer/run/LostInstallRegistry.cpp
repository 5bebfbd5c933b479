/*
 * Compares the live registry with what Setup.CreateKeys and Setup.SetKeyValues would produce, and
 * answers yes only once ClearedAnEntry() holds. The value check judges the global RegistryValue,
 * so its caller must have read that value immediately before. The key check walks the key
 * recursively and reads each value itself, which overwrites RegistryValue.
 */
#include "installer/run/LostInstallRegistry.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "installer/common/ClearedEntries.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/RegistryItems.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// The last line read of a source file, up to line lineNumber; nothing when the file
// cannot be read.
std::optional<std::string> SourceFileLine(const std::string& file, int lineNumber) {
    const auto bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    std::istringstream in(*bytes);
    std::string last;
    int number = 0;
    for (std::string line; number < lineNumber && std::getline(in, line); ++number) {
        // getline stops at the line feed and leaves the carriage return of a Windows line ending
        // in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        last = line;
    }
    return Trim(last);
}

bool SameKey(HKEY root, const std::string& key, const RegistryKeyPath& path) {
    return root == path.Root && UCase(key) == UCase(path.Key);
}

// The value last read (RegistryValue) holds what an item of the kind writes as data.
bool ValueAsMade(DWORD kind, const std::string& data) {
    if (RegistryValue.Status != 0) return false;
    if (kind == REG_DWORD) return RegistryValue.Type == REG_DWORD && RegistryValue.Number == DwordOfData(data);
    // Expandable text is accepted for a STRING item too, but the text must match exactly,
    // including case. A kind of REG_NONE matches nothing.
    return kind == REG_SZ && (RegistryValue.Type == REG_SZ || RegistryValue.Type == REG_EXPAND_SZ) &&
           RegistryValue.Text == data;
}

// A level of one of the definition's CREATEKEY items.
bool MadeKey(HKEY root, const std::string& key) {
    RegistryKeyPath path;
    for (const std::string& item : Setup.CreateKeys) {
        // The previous item's path goes into the split, so the items have to be walked in list
        // order.
        path = SplitRegistryKeyPath(item, path);
        const std::string upper = UCase(path.Key);
        // A bare prefix is not enough: the match must end at a backslash or at the end. For the
        // item key "Software\Tools\App", "Software\Tools" is a level, while "Software\Too" is not
        // because an "l" follows.
        if (root == path.Root && upper.rfind(UCase(key), 0) == 0 &&
            (upper.size() == key.size() || upper[key.size()] == '\\'))
            return true;
    }
    return false;
}

// The value is one a SETKEYVALUE item writes with the data it holds now.
bool MadeValue(HKEY root, const std::string& key, const std::string& name) {
    // This read also fills RegistryValue, which ValueAsMade compares below.
    if (!RegValueExists(root, key, name)) return false;
    RegistryKeyPath path;
    for (const SetKeyValueItem& item : Setup.SetKeyValues) {
        path = SplitRegistryKeyPath(item.Key, path);
        // The search goes on after a mismatch in data, since several items may write the same
        // value and one match is enough.
        if (!SameKey(root, key, path) || UCase(item.ValueName) != UCase(name)) continue;
        const DWORD kind = item.ValueType == "DWORD" ? REG_DWORD : item.ValueType == "STRING" ? REG_SZ : REG_NONE;
        if (ValueAsMade(kind, DataOfItem(item))) return true;
    }
    return false;
}

// An empty key passes. A subkey must itself be a CREATEKEY level before it is entered, so one
// foreign value or subkey at any depth makes the whole key fail.
bool KeyAsMade(HKEY root, const std::string& key) {
    for (const std::string& name : ValueNames(root, key))
        if (!MadeValue(root, key, name)) return false;
    for (const std::string& name : SubKeyNames(root, key)) {
        const std::string subkey = key + "\\" + name;
        if (!MadeKey(root, subkey) || !KeyAsMade(root, subkey)) return false;
    }
    return true;
}

}  // namespace

std::uint32_t DwordOfData(const std::string& text) {
    // The step through a signed 64-bit integer lets negative data wrap: "-1" becomes 4294967295
    // and "12.9" becomes 12. Converting a negative double straight to unsigned would be undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(Val(text))));
}

std::string DataOfItem(const SetKeyValueItem& item) {
    // Only an unreadable file falls back to the item's own data; an empty line read from it is
    // returned as it is.
    if (!item.UsingFile.empty())
        if (auto line = SourceFileLine(item.UsingFile, item.LineNumber)) return *line;
    return item.Data;
}

bool ValueLeftByLostInstall(HKEY root, const std::string& key, DWORD kind, const std::string& data) {
    return ClearedAnEntry() && MadeKey(root, key) && ValueAsMade(kind, data);
}

bool KeyLeftByLostInstall(HKEY root, const std::string& key) {
    return ClearedAnEntry() && RegKeyExists(root, key) && KeyAsMade(root, key);
}

}  // namespace installer
