#pragma once
// The resources a loaded module carries: read from its file on first use and kept until
// the module is freed, so the pointers handed out stay valid as long as on Windows.

#include <functional>
#include <optional>
#include <string>

#include "win32/Types.h"

namespace win32::core {

// Reads a resource's bytes from the module's host file; empty (with the error set) when
// it has none.
using ResourceReader = std::function<std::optional<std::string>(const std::string& hostPath)>;

// The module's resource (type, id); null with the error set for an unknown module or
// one without it.
const std::string* ModuleResource(HMODULE module, int type, int id, const ResourceReader& read);
// Whether resource is one ModuleResource gave for the module.
bool ModuleKeeps(HMODULE module, const void* resource);

}  // namespace win32::core
