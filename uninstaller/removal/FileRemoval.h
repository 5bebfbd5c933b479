#pragma once
// Removing what the definition file's file list names: the program's files, shared
// libraries by their SharedDLLs counts (unregistered before they go), the VirtualStore
// copies of program-folder files, the folders the install created, and the installer's
// bookkeeping files. What is in use is left to the next restart.

#include <string>

namespace uninstaller {

inline constexpr const char* kCreatedFoldersMarker = "--SETUPCREATEDFOLDERSFLAG--";

// Works through Definition.Files; created folders outside the program folder go to
// Question.List2, whose removal follows the leftover scan.
void RemoveInstalledFiles();

}  // namespace uninstaller
