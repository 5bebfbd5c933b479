/*
 * Deletes registry keys but holds their values in memory until the outcome of the run is known.
 * ClearKeepingEntry adds to g_cleared; PutBackClearedEntries or ForgetClearedEntries then empties
 * it, so a second call of either does nothing. ClearedAnEntry has to be asked before that, since
 * it only looks at whether the list holds something.
 */
#include "installer/common/ClearedEntries.h"

#include <vector>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"

namespace installer {

namespace {

struct KeptValue {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct KeptEntry {
    HKEY root = HKEY_LOCAL_MACHINE;
    std::string path;
    // The mask in force when the key was cleared, so that the entry is written back with the same
    // access and registry view even if the global mask has changed since.
    REGSAM writeMask = 0;
    std::vector<KeptValue> values;
};

std::vector<KeptEntry> g_cleared;  // the installer's one thread

std::vector<KeptValue> ValuesOf(HKEY key) {
    std::vector<KeptValue> values;
    for (DWORD index = 0;; ++index) {
        char name[16384] = {};
        DWORD nameSize = sizeof name, type = 0, size = 0;
        if (RegEnumValue(key, index, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        KeptValue value{std::string(name, nameSize), type, std::vector<BYTE>(size)};
        // The first call replaced nameSize with the name's length without its NUL; left so, the
        // second call would find the buffer too small.
        nameSize = sizeof name;
        if (RegEnumValue(key, index, name, &nameSize, nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS) break;
        value.data.resize(size);
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace

void ClearKeepingEntry(HKEY root, const std::string& parentPath, const std::string& subkeyName) {
    const std::string path = parentPath + "\\" + subkeyName;
    HKEY key = nullptr;
    // A key that cannot be opened is not kept and does not count for ClearedAnEntry, yet its
    // deletion is still tried.
    if (RegOpenKeyEx(root, path.c_str(), 0, Globals.RegistryReadMask, &key) == ERROR_SUCCESS) {
        g_cleared.push_back({root, path, Globals.RegistryWriteMask, ValuesOf(key)});
        RegCloseKey(key);
    }
    DeleteRegistryKey(root, parentPath, subkeyName);
}

void PutBackClearedEntries() {
    for (const KeptEntry& entry : g_cleared) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(entry.root, entry.path.c_str(), 0, entry.writeMask, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);  // the run made it again
            continue;
        }
        if (RegCreateKeyEx(entry.root, entry.path.c_str(), 0, nullptr, 0, entry.writeMask, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            continue;
        for (const KeptValue& value : entry.values)
            RegSetValueEx(key, value.name.c_str(), 0, value.type, value.data.data(),
                          static_cast<DWORD>(value.data.size()));
        RegCloseKey(key);
    }
    g_cleared.clear();
}

void ForgetClearedEntries() { g_cleared.clear(); }

bool ClearedAnEntry() { return !g_cleared.empty(); }

}  // namespace installer
