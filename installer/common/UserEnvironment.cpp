/*
 * Looks up a variable as the logged-on user would see it and probes whether a folder accepts new
 * entries. A lookup goes through the user's token when Impersonation holds one; otherwise it tries
 * the current user's registry hive and then the process's own environment. The probe really
 * creates a folder and a file, then removes them.
 */
#include "installer/common/UserEnvironment.h"

#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "win32/Security.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

bool ReadUserVariable(const std::string& name, std::string& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Environment", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD size = 0;
    bool found = RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                 (type == REG_SZ || type == REG_EXPAND_SZ);
    if (found) {
        // The extra byte keeps the text terminated even when the registry value was stored without
        // its final null.
        std::vector<char> data(size + 1, '\0');
        found = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) ==
                ERROR_SUCCESS;
        value = data.data();
    }
    RegCloseKey(key);
    return found;
}

bool ReadMachineVariable(const std::string& name, std::string& value) {
    // Without a buffer the call returns the size with the final null, 5 for four characters; the
    // second call returns 4. A variable set to empty text counts as not found.
    const DWORD size = GetEnvironmentVariable(name.c_str(), nullptr, 0);
    if (size == 0) return false;
    std::vector<char> data(size, '\0');
    const DWORD length = GetEnvironmentVariable(name.c_str(), data.data(), size);
    if (length == 0 || length >= size) return false;
    value.assign(data.data(), length);
    return true;
}

// Makes the missing folders of path, outermost first; returns those made, innermost first.
std::vector<std::string> MakeMissingFolders(const std::string& path) {
    std::vector<std::string> made;
    if (path.empty() || FolderExists(path)) return made;
    const auto parent = path.find_last_of('\\');
    // With only C:\A present, C:\A\B\C gets C:\A\B from this call and is then put in front of it,
    // so removing from front to back finds each folder already emptied of the inner one.
    if (parent != std::string::npos && parent > 0) made = MakeMissingFolders(path.substr(0, parent));
    if (CreateDirectory(path.c_str(), nullptr)) made.insert(made.begin(), path);
    return made;
}

}  // namespace

std::string GetUserEnvVar(const std::string& name) {
    // With the logged-on user's token: that user's environment block.
    if (Impersonation.UserToken != nullptr) {
        const std::string macro = "%" + name + "%";
        char buffer[260] = {};
        if (!ExpandEnvironmentStringsForUser(Impersonation.UserToken, macro.c_str(), buffer, sizeof buffer))
            return kUserEnvVarNotFound;
        const std::string value = buffer;
        // Expansion leaves an unknown variable as written, so "%TMP%" coming back for TMP means
        // there is none.
        return value == macro ? kUserEnvVarNotFound : value;
    }
    std::string value;
    if (ReadUserVariable(name, value) || ReadMachineVariable(name, value)) return value;
    return kUserEnvVarNotFound;
}

bool CanWriteToFolder(const std::string& folder) {
    std::string base = folder;
    while (base.ends_with('\\')) base.pop_back();
    const std::vector<std::string> made = MakeMissingFolders(base);
    const std::string testFolder = base + "\\qormwritetest";
    const std::string testFile = base + "\\qormwritetest.tmp";
    bool writable = CreateDirectory(testFolder.c_str(), nullptr) != FALSE;
    if (writable) {
        RemoveDirectory(testFolder.c_str());
        writable = WriteWholeFile(testFile, "");
        if (writable) DeleteFile(testFile.c_str());
    }
    for (const std::string& path : made) RemoveDirectory(path.c_str());
    return writable;
}

}  // namespace installer
