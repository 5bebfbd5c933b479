#pragma once
// Work finished after the next restart: the registered-files lists that the installer
// ("Qormregisf.dat" in the program folder) and the uninstaller ("Qormregisf-" + its own
// name + ".dat" beside itself) leave, and the RunOnce value "QormRegMod" that starts the
// uninstaller with "/PROCREG:" after the next logon to work them through.

#include <string>

namespace uninstaller {

// The uninstaller's own list, beside the running program.
std::string OwnAfterRestartList();

// Adds a line to the own list; the list's first line also sets the RunOnce value.
void AddToOwnAfterRestartList(const std::string& line);

// "QormRegMod" under HKEY_CURRENT_USER's RunOnce (the logged-on user's when the
// uninstaller acts for him): the running program, quoted, " /PROCUN /PROCREG:" and its
// folder.
void SetAfterRestartRunOnce();

// "/PROCREG:" folder ["/PROCUN"]: registers the listed files ("<YESREG>", "<NOREG>",
// "<64BIT>"), removes the "DELETE:" folders, deletes the list, then schedules the running
// program's own deletion when it runs from the temp folder or as "QormExtraProc". A
// blank folder or a missing list ends it at once.
void RunAfterRestartPass(const std::string& folder, bool ownList);

}  // namespace uninstaller
