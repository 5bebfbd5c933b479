#pragma once
// Registry keys and values that an earlier install of this definition left exactly as
// the definition makes them, after "/CLEAR" found its uninstall record lost: the run
// records them as its own so that its removal takes them. Anything else in them (a
// value with other data, a key or value the definition does not make) keeps them the
// machine's.

#include <cstdint>
#include <string>

#include "installer/settings/InstallLists.h"
#include "win32/Registry.h"

namespace installer {

// A DWORD item's data as the number written.
std::uint32_t DwordOfData(const std::string& text);

// The data a SETKEYVALUE item writes: its own, or its source file's line.
std::string DataOfItem(const SetKeyValueItem& item);

// The value last read (RegistryValue) of a key this definition makes holds what an item
// of the kind writes as data, and "/CLEAR" deleted this program's entry. A value in a
// key the definition does not make may be the user's setting, written over: it is not
// taken.
bool ValueLeftByLostInstall(HKEY root, const std::string& key, DWORD kind, const std::string& data);

// The key exists, and its values and subkeys, all the way down, are only those this
// definition's CREATEKEY and SETKEYVALUE items make; "/CLEAR" deleted this program's
// entry.
bool KeyLeftByLostInstall(HKEY root, const std::string& key);

}  // namespace installer
