#pragma once
// Undo lines carried out: the statements an install recorded to take its registry
// changes back (CREATEKEY for a key it deleted, SETKEYVALUE for a value it changed or
// deleted, DELETEVALUE for a value it added, DELETEKEY for a key it made). The
// uninstaller works through the definition file's lines by kind; the rollback works
// through the run's own lines from the last to the first. Each program acts through
// its own registry helpers (its views, the logged-on user's hive); every failure is
// passed over.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "installer/settings/InstallLists.h"
#include "win32/Registry.h"

namespace installer {

// The registry helpers of the program that replays. ValueExists leaves the value read
// in RegistryValue.
struct UndoRegistryHelpers {
    std::function<bool(HKEY root, const std::string& key, const std::string& name)> ValueExists;
    std::function<void(HKEY root, const std::string& key)> CreateKey;
    std::function<void(HKEY root, const std::string& key, const std::string& name)> DeleteValue;
    std::function<void(HKEY root, const std::string& parent, const std::string& subkey)> DeleteKey;
    std::function<void(HKEY root, const std::string& key, const std::string& name, const std::string& text,
                       std::uint32_t number, DWORD type)>
        WriteValue;
};

struct UndoKey {
    HKEY Root = HKEY_LOCAL_MACHINE;
    std::string Path;  // without the root's name
};

// The root an undo line's key path names ("HKEY_LOCAL_MACHINE\..." ..., found anywhere
// in the upper-cased path); the path is left with the text after the root's name and
// its backslash. A path that names none keeps previous. classesRoot is set for
// HKEY_CLASSES_ROOT (the shell must hear of changed associations).
HKEY TakeUndoRoot(std::string& keyPath, HKEY previous, bool& classesRoot);

// Each path with its root; a path without one takes the one before it (the first
// HKEY_LOCAL_MACHINE).
std::vector<UndoKey> RootedUndoKeys(const std::vector<std::string>& paths, bool& classesRoot);

// The parent path and the subkey's name (no "\": the root itself and the whole path).
std::pair<std::string, std::string> SplitSubkey(const std::string& path);

// A SETKEYVALUE undo item: its kind from its type ("STRING" REG_SZ, "DWORD" REG_DWORD,
// any other keeps kind, the kind of the item before; with none nothing is written),
// its data from its source file's line when it names one, written when it has no
// condition or the current value equals or holds the condition.
void SetValueBack(const UndoRegistryHelpers& helpers, HKEY root, const std::string& key, const SetKeyValueItem& item,
                  DWORD& kind);

}  // namespace installer
