#pragma once
// Ending the processes that run files the uninstall removes, before anything is removed.

namespace uninstaller {

// On Windows 9x, or where the system folder holds "psapi.dll": lists the running
// processes into the question form's lists, ends every process that runs a listed
// file, then waits 8 seconds letting window messages run. With "/LOG" or UNINSTDIAG's
// "PROCLOG" the list and each conflicting entry go to "qormuninproclog.dat" in the
// temp folder. Errors are ignored.
void CloseConflictingProcesses();

}  // namespace uninstaller
