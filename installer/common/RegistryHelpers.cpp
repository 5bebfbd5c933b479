/*
 * Reads, lists, writes and deletes registry keys and values for the installer. The public calls
 * that take a root pass their work to InUsersHive, which picks the hive and impersonates if
 * needed, and the work then opens the key with the masks in Globals. A view therefore has to be
 * selected before the first call, and it stays in force until another is selected. Results come
 * back through two shared objects, RegistryValue for reads and RegistryStatus for changes, so a
 * caller has to take what it needs before the next call overwrites it.
 */
#include "installer/common/RegistryHelpers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "installer/common/InstallLog.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "win32/Sids.h"

namespace installer {

SharedRegistryValue RegistryValue;
RegistryStatusWords RegistryStatus;

void SetRegistryAccess32() {
    Globals.RegistryWriteMask = 0x3F;
    Globals.RegistryReadMask = 0x20019;
}

// Both masks differ from the default ones by the bit 0x100, KEY_WOW64_64KEY. They are set together
// so that a key is looked up in the same view it is written in.
void SetRegistryAccess64() {
    Globals.RegistryWriteMask = 0x13F;
    Globals.RegistryReadMask = 0x20119;
}

namespace {

// Runs call(effective root) in the hive that root names for this install: in an
// impersonation install HKEY_CURRENT_USER is the logged-on user's hive, opened while
// impersonating that user (the predefined key when the hive does not open).
template <typename Call>
auto InUsersHive(HKEY root, Call call) {
    // Other roots and ordinary installs need no switch of user, so the call runs directly on the
    // root.
    if (root != HKEY_CURRENT_USER || !Globals.ImpersonationInstall) return call(root);
    // Opening the hive by SID works without impersonating. If it does not open, control falls
    // through to the impersonation below.
    if (Impersonation.HiveBySid && !Impersonation.Impersonating) {
        if (const HKEY hive = OpenUserHiveBySid()) {
            const auto result = call(hive);
            RegCloseKey(hive);
            return result;
        }
    }
    // A step that already impersonates keeps its impersonation.
    const bool begin = !Impersonation.Impersonating;
    if (begin) {
        if (Globals.LogActive) LogStep(" - Starting Impersonation");
        BeginImpersonation();
    }
    // The hive is opened after impersonation begins, because RegOpenCurrentUser goes by the
    // thread's current user. It is closed again before the impersonation ends.
    const HKEY hive = OpenUserHive();
    const auto result = call(hive != nullptr ? hive : HKEY_CURRENT_USER);
    if (hive != nullptr) RegCloseKey(hive);
    if (begin) {
        if (Globals.LogActive) LogStep(" - Ending Impersonation");
        EndImpersonation();
    }
    return result;
}

// The key's handle with the current read mask, or the error.
LONG OpenForReading(HKEY root, const std::string& keyPath, HKEY* key) {
    return RegOpenKeyEx(root, keyPath.c_str(), 0, Globals.RegistryReadMask, key);
}

// Expects a root that InUsersHive has already resolved. The status is both returned and left in
// RegistryValue, also when the key itself does not open.
LONG ReadValue(HKEY root, const std::string& keyPath, const std::string& valueName) {
    RegistryValue = {};
    HKEY key = nullptr;
    const LONG opened = OpenForReading(root, keyPath, &key);
    if (opened != ERROR_SUCCESS) {
        RegistryValue.Status = opened;
        return opened;
    }
    QueryRegValue(key, valueName);
    RegCloseKey(key);
    return RegistryValue.Status;
}

}  // namespace

void QueryRegValue(HKEY key, const std::string& valueName) {
    RegistryValue = {};
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call only asks for the size, the second fetches the data. A value that grows in
    // between makes the second call fail, and that error becomes the status.
    LONG status = RegQueryValueEx(key, valueName.c_str(), nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size);
    if (status == ERROR_SUCCESS) status = RegQueryValueEx(key, valueName.c_str(), nullptr, &type, data.data(), &size);
    if (status != ERROR_SUCCESS) {
        RegistryValue.Status = status;
        return;
    }
    RegistryValue.Type = type;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        const std::string text(data.begin(), data.begin() + size);
        // Cuts at the first zero, so the bytes "ab", zero give "ab". A text stored without a zero
        // is kept whole, since find then gives npos.
        RegistryValue.Text = text.substr(0, text.find('\0'));
    } else if (type == REG_DWORD && size >= sizeof(std::uint32_t)) {
        std::memcpy(&RegistryValue.Number, data.data(), sizeof(std::uint32_t));
    } else {
        // Reached for other types and for a REG_DWORD with fewer than 4 bytes. Type stays set, so
        // a caller can still see what was found.
        RegistryValue.Status = -1;
    }
}

bool RegKeyExists(HKEY root, const std::string& keyPath) {
    return InUsersHive(root, [&](HKEY hive) {
        HKEY key = nullptr;
        if (OpenForReading(hive, keyPath, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    });
}

std::vector<std::string> SubKeyNames(HKEY root, const std::string& keyPath) {
    return InUsersHive(root, [&](HKEY hive) {
        std::vector<std::string> names;
        HKEY key = nullptr;
        if (OpenForReading(hive, keyPath, &key) != ERROR_SUCCESS) return names;
        // A key name has at most 255 characters, so 256 leaves room for the terminating zero.
        char name[256];
        for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) names.emplace_back(name);
        RegCloseKey(key);
        return names;
    });
}

std::vector<std::string> ValueNames(HKEY root, const std::string& keyPath) {
    return InUsersHive(root, [&](HKEY hive) {
        std::vector<std::string> names;
        HKEY key = nullptr;
        if (OpenForReading(hive, keyPath, &key) != ERROR_SUCCESS) return names;
        // A value name may have up to 16383 characters, plus the terminating zero.
        char name[16384];
        for (DWORD i = 0;; ++i) {
            // RegEnumValue replaces size with the length of the name it found, so the full buffer
            // size has to be set again on each pass.
            DWORD size = sizeof name;
            if (RegEnumValue(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name, size);
        }
        RegCloseKey(key);
        return names;
    });
}

bool RegValueExists(HKEY root, const std::string& keyPath, const std::string& valueName) {
    return InUsersHive(root, [&](HKEY hive) {
        if (ReadValue(hive, keyPath, valueName) == 0) return true;
        // A value of an unsupported type fails but leaves its Type behind, so everything is
        // cleared and only the status is put back.
        const LONG status = RegistryValue.Status;
        RegistryValue = {};
        RegistryValue.Status = status;
        return false;
    });
}

void ReadRegistryValueImpersonated(HKEY root, const std::string& keyPath, const std::string& valueName) {
    InUsersHive(root, [&](HKEY hive) { return ReadValue(hive, keyPath, valueName); });
}

HKEY OpenUserHive() {
    HKEY hive = nullptr;
    return RegOpenCurrentUser(Globals.RegistryReadMask, &hive) == ERROR_SUCCESS ? hive : nullptr;
}

HKEY OpenUserHiveBySid() {
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    DWORD sidSize = static_cast<DWORD>(sid.size());
    char domain[100] = {};
    DWORD domainSize = sizeof domain;
    SID_NAME_USE use{};
    LPSTR text = nullptr;
    // The tests run in order and stop at the first failure: no user name, no such account, or no
    // text form of its SID. text is allocated only by the last one, so this return has nothing to
    // free.
    if (Impersonation.LoggedOnUser.empty() ||
        !LookupAccountName(nullptr, Impersonation.LoggedOnUser.c_str(), sid.data(), &sidSize, domain, &domainSize,
                           &use) ||
        !ConvertSidToStringSid(sid.data(), &text))
        return nullptr;
    HKEY hive = nullptr;
    const LONG opened = RegOpenKeyEx(HKEY_USERS, text, 0, Globals.RegistryReadMask, &hive);
    // ConvertSidToStringSid allocates the text, and the caller has to release it with LocalFree.
    // This happens whether or not the hive opened.
    LocalFree(text);
    return opened == ERROR_SUCCESS ? hive : nullptr;
}

void SelectRegistryAccess(bool installAs64Bit) {
    if (installAs64Bit && OsInfo.Is64BitWindows)
        SetRegistryAccess64();
    else
        SetRegistryAccess32();
}

void SelectRegistryItemAccess(bool installAs64Bit, bool processRegistryAs64Bit) {
    // Both flags must be set: a 64-bit install that does not process its registry items as 64-bit
    // gets the default view here.
    SelectRegistryAccess(installAs64Bit && processRegistryAs64Bit);
}

void SetInstallRootKey(std::int16_t installMode) {
    if (installMode == 1) RegistryStatus.InstallRootKey = HKEY_LOCAL_MACHINE;
    if (installMode == 2) RegistryStatus.InstallRootKey = HKEY_CURRENT_USER;
}

LONG WriteRegistryValue(HKEY key, const std::string& valueName, DWORD type, const std::string& text,
                        std::uint32_t number) {
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        const std::string stored = text.substr(0, text.find('\0'));
        // The size counts the terminating zero, so "ab" is written as 3 bytes.
        return RegSetValueEx(key, valueName.c_str(), 0, type, reinterpret_cast<const BYTE*>(stored.c_str()),
                             static_cast<DWORD>(stored.size() + 1));
    }
    if (type == REG_DWORD)
        return RegSetValueEx(key, valueName.c_str(), 0, type, reinterpret_cast<const BYTE*>(&number), sizeof number);
    return ERROR_INVALID_PARAMETER;
}

namespace {

void (*g_keyCreationHook)(const std::string& undoLine) = nullptr;

// Reports only levels that do not exist yet, so the undo lines do not name keys that were there
// before the install. The hook must be set, as it is called without a test here.
void TellKeysToMake(const std::string& keyPath, HKEY root) {
    const char* rootName = nullptr;
    for (const auto& [name, key] : kRegistryRootNames)
        if (key == root) rootName = name;
    // A root outside the table has no name an undo line could begin with, so nothing is reported
    // for it.
    if (!rootName) return;
    // Goes through the path one level at a time: "SOFTWARE\A\B" gives "SOFTWARE", "SOFTWARE\A" and
    // then the whole path, when no further backslash is found and end is npos.
    for (std::size_t end = keyPath.find('\\');; end = keyPath.find('\\', end + 1)) {
        const std::string level = keyPath.substr(0, end);
        if (!level.empty() && !RegKeyExists(root, level))
            g_keyCreationHook(std::string("DELETEKEY:") + rootName + "\\" + level);
        if (end == std::string::npos) return;
    }
}

}  // namespace

void SetKeyCreationHook(void (*hook)(const std::string& undoLine)) { g_keyCreationHook = hook; }

void CreateRegistryKey(const std::string& keyPath, HKEY root) {
    // Has to come before the creation, after which each level would exist and none would be
    // reported.
    if (g_keyCreationHook) TellKeysToMake(keyPath, root);
    RegistryStatus.Create = InUsersHive(root, [&](HKEY hive) {
        HKEY key = nullptr;
        // RegCreateKeyEx opens a key that already exists, so that case counts as success too.
        const LONG status = RegCreateKeyEx(hive, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           Globals.RegistryWriteMask, nullptr, &key, nullptr);
        if (status == ERROR_SUCCESS) RegCloseKey(key);
        return status;
    });
}

// A text with two "%" is an environment-variable path and is stored for expansion.
void SetRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName, const std::string& text,
                      std::uint32_t number, DWORD type) {
    // "%ProgramFiles%\App" holds two percent signs and becomes REG_EXPAND_SZ, while "100%" holds
    // one and stays REG_SZ. Other types are left as given.
    if (type == REG_SZ && std::count(text.begin(), text.end(), '%') >= 2) type = REG_EXPAND_SZ;
    RegistryStatus.Set = InUsersHive(root, [&](HKEY hive) {
        HKEY key = nullptr;
        LONG status = RegOpenKeyEx(hive, keyPath.c_str(), 0, Globals.RegistryWriteMask, &key);
        if (status != ERROR_SUCCESS) return status == ERROR_FILE_NOT_FOUND ? LONG{ERROR_INVALID_HANDLE} : status;
        status = WriteRegistryValue(key, valueName, type, text, number);
        RegCloseKey(key);
        return status;
    });
}

void DeleteRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName) {
    RegistryStatus.DeleteValue = InUsersHive(root, [&](HKEY hive) {
        HKEY key = nullptr;
        LONG status = RegOpenKeyEx(hive, keyPath.c_str(), 0, Globals.RegistryWriteMask, &key);
        if (status != ERROR_SUCCESS) return status;
        // A missing value is not filtered out: its error code ends up in
        // RegistryStatus.DeleteValue, and the caller decides whether that matters.
        status = RegDeleteValue(key, valueName.c_str());
        RegCloseKey(key);
        return status;
    });
}

void DeleteRegistryKey(HKEY root, const std::string& parentPath, const std::string& subkeyName) {
    RegistryStatus.DeleteKey = InUsersHive(root, [&](HKEY hive) {
        HKEY parent = nullptr;
        LONG status = RegOpenKeyEx(hive, parentPath.c_str(), 0, Globals.RegistryWriteMask, &parent);
        if (status != ERROR_SUCCESS) return status;
        // RegDeleteKey has no parameter for the view, so a key in the 64-bit view needs
        // RegDeleteKeyEx with the flag named explicitly.
        if (Globals.RegistryWriteMask & KEY_WOW64_64KEY)
            status = RegDeleteKeyEx(parent, subkeyName.c_str(), KEY_WOW64_64KEY, 0);
        else
            status = RegDeleteKey(parent, subkeyName.c_str());
        RegCloseKey(parent);
        return status;
    });
}

}  // namespace installer
