#pragma once
// Where the installed program lives besides its own folder: the Program Files folder
// of its bitness, the copy Windows' file virtualisation may have made of its folder, and
// the folders it was given besides.

#include <string>

namespace uninstaller {

// State.ProgramFilesFolder; a 64-bit program's is the folder without "(x86)".
void DetectProgramFilesFolder();

// State.VirtualStoreBase and ProgramFolderName: the program folder's name under the
// local application data's "VirtualStore\Program Files" (or "... (x86)") when that
// folder exists; none when NOVIRTUALSTOREPROCESS is set or before Windows 6.
void FindVirtualStoreTwin();

// That copy's folder; empty when there is none.
std::string TwinFolder();

// Whether path lies in the program folder (Question.ActualCurDir) or in its copy.
bool InProgramFolderOrTwin(const std::string& path);

// Removes the REMOVEPROGRAMFOLDERS folders (the program's groups), each only when empty
// and never a protected folder; one that stays is removed at the next restart.
void RemoveProgramFolders();

}  // namespace uninstaller
