#pragma once
// The install run's programs of the RUNPROGRAMS section, started near its end.

namespace installer {

// Each item in order, resolved against the setup folder: a program is waited for
// unless marked <NOWAIT>, console and MS-DOS programs hidden; anything else (a
// document, a folder, an address) is opened through the shell without waiting. Each
// start and its outcome are logged; a failure does not stop the run.
void ProcessRunPrograms();

}  // namespace installer
