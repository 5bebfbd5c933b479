#pragma once
// Ending the processes of the kill list (ProcessesToClose, ProcessLists.h).

namespace installer {

// Ends every process of the kill list with the debug privilege on. The list was made
// before a question to the user, so each process is first checked to still run the
// program it was listed with: one that has ended meanwhile counts as ended, and a
// process that has since taken over its id is left alone. True when no listed process
// is left running; the list is kept.
bool TerminateListedProcesses();

}  // namespace installer
