#pragma once
// Removing what the definition file's file list names: the program's files, shared
// libraries by their SharedDLLs counts (unregistered before they go), the VirtualStore
// copies of program-folder files, the folders the install created, and the installer's
// bookkeeping files. What is in use is left to the next restart.

#include <string>
#include <vector>

namespace uninstaller {

inline constexpr const char* kCreatedFoldersMarker = "--SETUPCREATEDFOLDERSFLAG--";

// Works through Definition.Files; created folders outside the program folder go to
// Question.List2, whose removal follows the leftover scan. The way back in stays: the
// uninstall entry's program (the program folder's "Uninstall-<name>.exe") and the
// definition file, so that a removal cut short is finished by the next start.
void RemoveInstalledFiles();

// The way back in, once the removal is done but for the program folder: its files (the
// entry's program when the file list names it, as ListedEntryProgram tells before the
// files go; empty: none), the definition file and the removal's mark, and the uninstall
// entry (WayBackIn.h).
std::string ListedEntryProgram();
std::vector<std::string> EntryFiles(const std::string& program);
void RemoveEntryFiles(const std::string& program);

// Marks that the installed files are gone and the backups are next: a removal cut short
// after it goes on with the backups and leaves the files, the user's restored ones
// among them, alone; a mark that cannot be written is told on standard error. Whether
// the mark is there.
void MarkFilesRemoved();
bool FilesRemoved();

}  // namespace uninstaller
