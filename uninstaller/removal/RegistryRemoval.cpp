#include "uninstaller/removal/RegistryRemoval.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/settings/SettingsText.h"
#include "installer/settings/SetupSettings.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {

// As the installer writes the uninstall entry's parent.
constexpr const char* kUninstallParent = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL";

struct RootedKey {
    HKEY root;
    std::string path;
};

// Each path with its root; a path without one takes the one before it.
std::vector<RootedKey> Rooted(const std::vector<std::string>& paths) {
    std::vector<RootedKey> keys;
    HKEY root = HKEY_LOCAL_MACHINE;
    for (std::string path : paths) {
        root = TakeRoot(path, root);
        keys.push_back({root, path});
    }
    return keys;
}

std::uint32_t Number(const std::string& text) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(installer::Val(text)));
}

// Line number (counted from 1) of the file, or its last line when it has fewer; the
// item's own data when the file cannot be read.
std::string DataFromFile(const installer::SetKeyValueItem& item) {
    const auto text = installer::ReadWholeFile(item.UsingFile);
    if (!text) return item.Data;
    const std::vector<std::string> lines = installer::SplitLines(*text);
    if (lines.empty()) return {};
    const std::size_t wanted = item.LineNumber <= 0 ? lines.size() : static_cast<std::size_t>(item.LineNumber);
    return installer::Trim(lines[std::min(wanted, lines.size()) - 1]);
}

// The current value, read, equals or holds the condition (a number as its text).
bool ConditionHolds(HKEY root, const std::string& key, const installer::SetKeyValueItem& item, DWORD kind) {
    if (!RegistryValueExists(root, key, item.ValueName)) return false;
    const installer::SharedRegistryValue& current = installer::RegistryValue;
    const std::string now = current.Type == REG_DWORD ? std::to_string(current.Number) : current.Text;
    const std::string wanted = kind == REG_DWORD ? std::to_string(Number(item.Condition)) : item.Condition;
    return now == wanted || installer::Holds(now, wanted);
}

}  // namespace

void RestoreRegistryKeys() {
    for (const RootedKey& key : Rooted(Definition.CreateKeys)) CreateRegistryKey(key.root, key.path);
}

void RestoreRegistryValues() {
    HKEY root = HKEY_LOCAL_MACHINE;
    DWORD kind = REG_NONE;
    for (const installer::SetKeyValueItem& item : Definition.SetKeyValues) {
        std::string key = item.Key;
        root = TakeRoot(key, root);
        if (item.ValueType == "STRING")
            kind = REG_SZ;
        else if (item.ValueType == "DWORD")
            kind = REG_DWORD;
        if (kind == REG_NONE) continue;
        const std::string data = item.UsingFile.empty() ? item.Data : DataFromFile(item);
        if (item.Condition != installer::NoValueMarker && !ConditionHolds(root, key, item, kind)) continue;
        WriteRegistryValueAt(root, key, item.ValueName, data, Number(data), kind);
    }
}

void DeleteRegistryValues() {
    HKEY root = HKEY_LOCAL_MACHINE;
    for (const installer::DeleteValueItem& item : Definition.DeleteValues) {
        std::string key = item.Key;
        root = TakeRoot(key, root);
        DeleteRegistryValue(root, key, item.ValueName);
    }
}

void DeleteRegistryKeys() {
    const std::vector<RootedKey> keys = Rooted(Definition.DeleteKeys);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        const std::size_t slash = it->path.rfind('\\');
        const std::string parent = slash == std::string::npos ? std::string() : it->path.substr(0, slash);
        const std::string subkey = slash == std::string::npos ? it->path : it->path.substr(slash + 1);
        if (parent == kUninstallParent) {
            SelectRegistryViewFor64BitMode();
            DeleteRegistryKey(it->root, parent, subkey);
            SelectRegistryItemView();
        } else if (!Question.NOREGISTRYPROCESS) {
            DeleteRegistryKey(it->root, parent, subkey);
        }
    }
}

}  // namespace uninstaller
