/*
 * Provides the pieces for undoing registry statements: paths are split into root and key, and
 * values are written back when their condition, if they have one, holds. A path without a root
 * name takes the root of the one before, so the order of the paths matters. Registry access goes
 * through the helpers passed in, and the condition check relies on the shared RegistryValue being
 * filled by the existence check just before it.
 */
#include "installer/run/RegistryUndo.h"

#include <algorithm>

#include "installer/common/FileHelpers.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/settings/SettingsText.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// Goes through a signed 64-bit integer because converting a negative double straight to unsigned
// is undefined; -1 becomes 4294967295.
std::uint32_t Number(const std::string& text) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(Val(text)));
}

// Line number (counted from 1) of the file, or its last line when it has fewer; the
// item's own data when the file cannot be read.
std::string DataFromFile(const SetKeyValueItem& item) {
    const auto text = ReadWholeFile(item.UsingFile);
    if (!text) return item.Data;
    const std::vector<std::string> lines = SplitLines(*text);
    // A readable but empty file gives empty data; the item's own data is used only when reading
    // fails.
    if (lines.empty()) return {};
    // With 3 lines, number 5 gives the third, and so does 0.
    const std::size_t wanted = item.LineNumber <= 0 ? lines.size() : static_cast<std::size_t>(item.LineNumber);
    return Trim(lines[std::min(wanted, lines.size()) - 1]);
}

// The current value, read, equals or holds the condition (a number as its text).
bool ConditionHolds(const UndoRegistryHelpers& helpers, HKEY root, const std::string& key, const SetKeyValueItem& item,
                    DWORD kind) {
    if (!helpers.ValueExists(root, key, item.ValueName)) return false;
    const std::string now = RegistryValue.Type == REG_DWORD ? std::to_string(RegistryValue.Number) : RegistryValue.Text;
    // The number is normalized first, so "007" is compared as "7".
    const std::string wanted = kind == REG_DWORD ? std::to_string(Number(item.Condition)) : item.Condition;
    return now == wanted || Holds(now, wanted);
}

}  // namespace

HKEY TakeUndoRoot(std::string& keyPath, HKEY previous, bool& classesRoot) {
    const std::string upper = UCase(keyPath);
    for (const auto& [name, root] : kRegistryRootNames) {
        const std::size_t at = upper.find(name);
        if (at == std::string::npos) continue;
        const std::size_t rest = at + std::string(name).size() + 1;
        keyPath = rest < keyPath.size() ? keyPath.substr(rest) : std::string();
        // Only ever set to true, so one flag can gather the answer over many paths.
        if (root == HKEY_CLASSES_ROOT) classesRoot = true;
        return root;
    }
    return previous;
}

std::vector<UndoKey> RootedUndoKeys(const std::vector<std::string>& paths, bool& classesRoot) {
    std::vector<UndoKey> keys;
    HKEY root = HKEY_LOCAL_MACHINE;
    for (std::string path : paths) {
        root = TakeUndoRoot(path, root, classesRoot);
        keys.push_back({root, path});
    }
    return keys;
}

std::pair<std::string, std::string> SplitSubkey(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

void SetValueBack(const UndoRegistryHelpers& helpers, HKEY root, const std::string& key, const SetKeyValueItem& item,
                  DWORD& kind) {
    // An unknown ValueType keeps the kind the caller passed in; if that is REG_NONE, nothing is
    // written.
    if (item.ValueType == "STRING")
        kind = REG_SZ;
    else if (item.ValueType == "DWORD")
        kind = REG_DWORD;
    if (kind == REG_NONE) return;
    const std::string data = item.UsingFile.empty() ? item.Data : DataFromFile(item);
    if (item.Condition != NoValueMarker && !ConditionHolds(helpers, root, key, item, kind)) return;
    helpers.WriteValue(root, key, item.ValueName, data, Number(data), kind);
}

}  // namespace installer
