#pragma once
// The setup definition's registry statements as steps of the install run. Each
// statement that succeeds leaves the statement that undoes it in
// Setup.UninstallRegistryLines; failures are logged and the next statement follows.

#include <string>

#include "win32/Registry.h"

namespace installer {

// A statement's key path split into its root and the key below it. A path without a
// root name keeps the root of the statement before it in the same list.
struct RegistryKeyPath {
    HKEY Root = HKEY_LOCAL_MACHINE;
    std::string RootName = "HKEY_LOCAL_MACHINE";
    std::string Key;
};
RegistryKeyPath SplitRegistryKeyPath(const std::string& path, const RegistryKeyPath& previous);

// The file-type associations become CREATEKEY and SETKEYVALUE statements.
void AddFileTypeAssociations();

void ProcessDeleteValueItems();
void ProcessDeleteKeyItems();
void ProcessCreateKeyItems();
void ProcessSetKeyValueItems();

// The undo line that sets a value back to what it was before the install changed it
// ("SETKEYVALUE:" path "<VALUE>" name "<TO>" data ["<TYPE>DWORD"]), from the value last
// read (RegistryValue). Empty when the old value cannot be written as a statement (a
// type other than text and DWORD, or text that would break the statement's line).
std::string SetBackLine(const std::string& path, const std::string& valueName);

}  // namespace installer
