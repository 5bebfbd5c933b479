#pragma once
// Removing what the definition file's file list names: the program's files, shared
// libraries by their SharedDLLs counts (unregistered before they go), the VirtualStore
// copies of program-folder files, the folders the install created, and the installer's
// bookkeeping files. What is in use is left to the next restart.

#include <cstdint>
#include <string>

namespace uninstaller {

inline constexpr const char* kCreatedFoldersMarker = "--SETUPCREATEDFOLDERSFLAG--";

enum class SharedDllRelease : std::int16_t {
    StillUsed,   // the count was lowered: other programs use the file
    Released,    // the last count went: the file may go
    NotCounted,  // there was no count
};

// Lowers the file's SharedDLLs count in the 64-bit view (is64) or the default one, which
// stays selected; the value goes with the last count.
SharedDllRelease ReleaseSharedDll(const std::string& path, bool is64);

// Works through Definition.Files; created folders outside the program folder go to
// Question.List2, whose removal follows the leftover scan.
void RemoveInstalledFiles();

}  // namespace uninstaller
