#pragma once
// From a root and a subkey path to the physical key, with the 32-bit view's
// redirection on 64-bit Windows.

#include <string>

#include "RegistryStore.h"

namespace win32::system {

enum class RegistryView { Native, Wow32 };

// Splits "A\B\C" into names (empty names dropped).
std::vector<std::string> KeyNames(const std::string& subKey);
// Logical path (starting "HKLM" or "HKU") -> physical key in the view.
KeyPath ApplyView(const KeyPath& logical, RegistryView view);
// The view a call uses: its KEY_WOW64_ flags, else this program's own.
RegistryView ViewFor(DWORD access);

}  // namespace win32::system
