#pragma once
// The value of a special-folder macro "<&Hnn>": the shell's folder of that CSIDL, with
// the installer's own fall-backs where the shell has none.

#include <string>

namespace installer {

// What a macro becomes when its value cannot be found.
inline constexpr const char* kFolderNotFound = "<FOLDERNOTFOUND>";

// The per-user folder that stands for an all-users folder (desktop, start menu,
// programs, startup, favorites, documents, templates, application data); any other
// CSIDL unchanged.
int PerUserFolder(int csidl);

// The folder, kFolderNotFound when neither the shell nor a fall-back gives an existing one.
std::string SpecialFolderMacroValue(int csidl);

}  // namespace installer
