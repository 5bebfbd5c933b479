#pragma once
// The uninstaller's registry helpers: the installer's registry module with the view the
// uninstaller selected, and, when it acts for the logged-on user, HKEY_CURRENT_USER
// taken as that user's hive (opened while impersonating the user; failures of the
// impersonation are passed over). Key paths of the definition file name their root
// at their start.

#include <cstdint>
#include <string>

#include "installer/run/RegistryUndo.h"
#include "win32/Registry.h"

namespace uninstaller {

// The 64-bit view when 64BITMODE is 1, else the default view.
void SelectRegistryItemView();
// The 64-bit view when 64BITMODE is 1 or 2, else the default view.
void SelectRegistryViewFor64BitMode();

// The root a definition file's key path names ("HKEY_LOCAL_MACHINE\..." ...); the path
// is left with the text after the root's name and its backslash. A path that names
// none keeps previous. HKEY_CLASSES_ROOT notes that the shell must hear of changed
// associations.
HKEY TakeRoot(std::string& keyPath, HKEY previous);

// Each helper with the current view; results as the installer's module keeps them
// (RegistryValue, RegistryStatus) and as returned.
bool RegistryValueExists(HKEY root, const std::string& keyPath, const std::string& valueName);
bool RegistryKeyExists(HKEY root, const std::string& keyPath);
void CreateRegistryKey(HKEY root, const std::string& keyPath);
LONG DeleteRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName);
LONG DeleteRegistryKey(HKEY root, const std::string& parentPath, const std::string& subkeyName);
// A REG_SZ text holding two "%" is stored as REG_EXPAND_SZ; the key must exist.
LONG WriteRegistryValueAt(HKEY root, const std::string& keyPath, const std::string& valueName, const std::string& text,
                          std::uint32_t number, DWORD type);

// The helpers above as the shared undo-line replay acts through them.
const installer::UndoRegistryHelpers& UninstallerRegistryHelpers();

}  // namespace uninstaller
