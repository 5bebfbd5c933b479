#include "installer/common/RegistryHelpers.h"

#include <cstring>
#include <vector>

#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"

namespace installer {

SharedRegistryValue RegistryValue;

void SetRegistryAccess32() {
    Globals.RegistryWriteMask = 0x3F;
    Globals.RegistryReadMask = 0x20019;
}

void SetRegistryAccess64() {
    Globals.RegistryWriteMask = 0x13F;
    Globals.RegistryReadMask = 0x20119;
}

namespace {

// Runs read in the hive that root names for this install.
template <typename Read>
auto InUsersHive(HKEY root, Read read) {
    const bool impersonate = root == HKEY_CURRENT_USER && Globals.ImpersonationInstall && !Impersonation.Impersonating;
    if (impersonate) BeginImpersonation();
    const auto result = read();
    if (impersonate) EndImpersonation();
    return result;
}

// The key's handle with the current read mask, or the error.
LONG OpenForReading(HKEY root, const std::string& keyPath, HKEY* key) {
    return RegOpenKeyEx(root, keyPath.c_str(), 0, Globals.RegistryReadMask, key);
}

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
        RegistryValue.Text = text.substr(0, text.find('\0'));
    } else if (type == REG_DWORD && size >= sizeof(std::uint32_t)) {
        std::memcpy(&RegistryValue.Number, data.data(), sizeof(std::uint32_t));
    } else {
        RegistryValue.Status = -1;
    }
}

bool RegKeyExists(HKEY root, const std::string& keyPath) {
    return InUsersHive(root, [&] {
        HKEY key = nullptr;
        if (OpenForReading(root, keyPath, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    });
}

bool RegValueExists(HKEY root, const std::string& keyPath, const std::string& valueName) {
    return InUsersHive(root, [&] {
        if (ReadValue(root, keyPath, valueName) == 0) return true;
        const LONG status = RegistryValue.Status;
        RegistryValue = {};
        RegistryValue.Status = status;
        return false;
    });
}

void ReadRegistryValueImpersonated(HKEY root, const std::string& keyPath, const std::string& valueName) {
    InUsersHive(root, [&] { return ReadValue(root, keyPath, valueName); });
}

}  // namespace installer
