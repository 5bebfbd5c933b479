/*
 * Replays the definition file's registry lists through the helpers of UninstallRegistry. Key lists
 * get their roots from Rooted in one go, while value lists take theirs item by item with TakeRoot.
 * The uninstall entry sits in the same DeleteKeys list as the other keys; DeleteRegistryKeys and
 * DeleteUninstallEntry split that list between them by the parent key.
 */
#include "uninstaller/removal/RegistryRemoval.h"

#include <string>
#include <vector>

#include "installer/run/RegistryUndo.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {

// As the installer writes the uninstall entry's parent.
constexpr const char* kUninstallParent = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL";

std::vector<installer::UndoKey> Rooted(const std::vector<std::string>& paths) {
    return installer::RootedUndoKeys(paths, State.ClassesRootTouched);
}

}  // namespace

void RestoreRegistryKeys() {
    for (const installer::UndoKey& key : Rooted(Definition.CreateKeys)) CreateRegistryKey(key.Root, key.Path);
}

void RestoreRegistryValues() {
    // Kept outside the loop because a path that names no root takes the one of the item before it;
    // the first falls back to HKEY_LOCAL_MACHINE.
    HKEY root = HKEY_LOCAL_MACHINE;
    DWORD kind = REG_NONE;
    for (const installer::SetKeyValueItem& item : Definition.SetKeyValues) {
        std::string key = item.Key;
        root = TakeRoot(key, root);
        installer::SetValueBack(UninstallerRegistryHelpers(), root, key, item, kind);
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
    if (Question.NOREGISTRYPROCESS) return;
    const std::vector<installer::UndoKey> keys = Rooted(Definition.DeleteKeys);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        const auto [parent, subkey] = installer::SplitSubkey(it->Path);
        // The comparison minds case, so kUninstallParent must keep the installer's spelling, or
        // the entry would go here already.
        if (parent != kUninstallParent) DeleteRegistryKey(it->Root, parent, subkey);
    }
}

void DeleteUninstallEntry() {
    const std::vector<installer::UndoKey> keys = Rooted(Definition.DeleteKeys);
    // Selects its own view, unlike DeleteRegistryKeys, and runs even when NOREGISTRYPROCESS is
    // set.
    SelectRegistryViewFor64BitMode();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        const auto [parent, subkey] = installer::SplitSubkey(it->Path);
        if (parent == kUninstallParent) DeleteRegistryKey(it->Root, parent, subkey);
    }
}

}  // namespace uninstaller
