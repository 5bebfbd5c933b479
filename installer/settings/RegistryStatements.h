#pragma once
// The value statements of the registry syntax that the setup definition's REGISTRY
// section and the uninstall definition's undo lines share:
//   DELETEVALUE:key<VALUE>name
//   SETKEYVALUE:key<VALUE>name<TO>data[<TYPE>type][<IF>condition][<USING>file[<LINENUM>n]]
// Each optional part ends where the next of the later markers begins. A value name
// "(DEFAULT)" names the key's default value (empty).

#include <optional>

#include "installer/settings/DefinitionLine.h"
#include "installer/settings/InstallLists.h"

namespace installer {

// Nothing when the line has no "<VALUE>" after the key.
std::optional<DeleteValueItem> DeleteValueStatement(const DefinitionLine& line);
// Nothing when "<VALUE>" or "<TO>" is missing after the key, or "<TO>" comes first.
// Raises ParseFault for a line number outside 16 bits.
std::optional<SetKeyValueItem> SetKeyValueStatement(const DefinitionLine& line);

}  // namespace installer
