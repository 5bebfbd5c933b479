#pragma once
// The way back in to a removal cut short: the uninstall entry, the program folder's
// uninstaller, the definition file and the mark of the removed files. They go last,
// just before the program folder, so a removal cut short any earlier is finished by
// its entry started again. What a cut after the entry would leave (these files and the
// program folder) is written ahead to the restart's deletions first, so the next
// restart finishes such a removal; once gone, their deletions are taken back.

#include <string>

namespace uninstaller {

// The files, then the entry; programFolderGoes: the program folder is removed next.
void RemoveWayBackIn(const std::string& entryProgram, bool programFolderGoes);

// The program folder that will not go now goes at the next restart (once: its
// deletion may be written ahead already).
void LeaveProgramFolderToRestart();

// The deletions written ahead of what is gone now are taken back; what stays (left to
// the restart as in use) keeps its deletion.
void TakeBackWrittenAhead(const std::string& entryProgram);

}  // namespace uninstaller
