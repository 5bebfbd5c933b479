#pragma once
// The removal run: "Yes" on the start form, or at once in automatic mode. In a fixed
// order it undoes what needs the program's files (tasks, programs, processes), the
// registry, the files, the backups, the leftovers and the program folder, then shows the
// completion form (interactive) or returns (automatic). A failure shows text 17 and
// ends with 0 (interactive) or 2 (automatic).
//
// Whatever the definition file says, the leftover scan and the emptying of the program
// folder happen only for an application whose folder is no protected folder (see
// ProtectedFolders.h) and lies neither in the Windows nor in the system folder; the
// leftovers removed are exactly those the user was shown.

#include <string>
#include <vector>

namespace uninstaller {

// Entries the leftover form shows at most (the UNINSTDIAG "REM" samples included).
constexpr std::size_t kShownLeftovers = 32001;
constexpr std::size_t kLeftoverSamples = 30;

void RunUninstall();

// The program folder ActualCurDir may be scanned and emptied.
bool ProgramFolderMayBeEmptied();

}  // namespace uninstaller
