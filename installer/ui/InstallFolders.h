#pragma once
// The install folder's rules that need no window: the "/D=" switch and the folder
// levels that Install Now creates.

#include <optional>
#include <string>
#include <vector>

namespace installer {

// The folder of "/D=" in the switches (found in the upper-cased text, taken with its
// case kept, trimmed): a quoted value runs to the closing quote; without one it runs to
// the next "/" or the end. Nothing when the switches hold no "/D=".
std::optional<std::string> FolderSwitchValue(const std::string& switches);

// The path's levels: the text before each "\" (the drive "C:" first), then the path.
std::vector<std::string> FolderLevels(const std::string& path);

// The default install folder below base: INITIALFOLDER: when set, else NAME + VERSION.
std::string DefaultFolderBelow(const std::string& base);

// A test folder "1928283Test" can be made in folder (and is removed at once; one that
// an installer cut short left behind goes first).
bool FolderTakesTestFolder(const std::string& folder);

// The folder does not exist and its parent takes a test folder.
bool FolderCanBeMade(const std::string& folder);

// Which of the levels the forms create for the program folder go to
// CreatedProgramFolders (deepest first) for the uninstaller: every level, or those
// above the program folder (REMPROGFOLDER removes the program folder itself).
enum class CreatedLevels { Every, AboveProgramFolder };

// Makes Install.ProgramPath the program folder: the default folder of a bare base
// folder, creating what is missing (asking with CreateDir first when ask is set and
// the folder is not the default one). False when the user declined; raises VbError
// when a folder cannot be created.
bool MakeProgramFolder(CreatedLevels recorded, bool ask);

// An upgrade that keeps the old version may not install into its folder: the message
// (or the silent result line), exit code 27 in a passive or silent install, else true
// (the user chooses again). False when the folder is free.
bool OldVersionFolderRefused();

}  // namespace installer
