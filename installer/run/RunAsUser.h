#pragma once

#include <string>

namespace installer {

// Starts the program to open at the end (or a document) so that it runs as the
// logged-on user, not elevated, by ChooseOpenProgramLaunchMode: 1 and 2 hand the
// command to the bootstrapper that started the installer (QormBSreturn.dat,
// QormIUBSreturn.dat in TempFolder), 3 starts it at medium integrity (a document
// through the shell as the user), 0 (and a failed 3) starts it directly. Errors ignored.
void RunAsUser(const std::string& command);

}  // namespace installer
