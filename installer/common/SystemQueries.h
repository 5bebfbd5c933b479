#pragma once
// The system's folders and WOW64 state as the installer asks for them. Each returns
// an empty text (or false) when the system has no answer.

#include <cstdint>
#include <string>

#include "win32/Types.h"

namespace installer {

// owner: 1 the start form's window, any other value the classic install form's.
std::string GetSpecialFolder(int csidl, std::int16_t owner);
std::string GetTempFolder();         // with the trailing backslash GetTempPath gives
std::string GetSystemWow64Folder();  // empty on 32-bit Windows
bool IsWow64();                      // false when the query fails

// The window that owns the special-folder queries for an owner selector; set by the
// start form and the classic install form (null: no owner).
void SetSpecialFolderOwner(std::int16_t owner, HWND window);

}  // namespace installer
