#pragma once
// The install run's check of running processes before a patch or upgrade replaces
// files: the processes that run a target file, a program folder file or a file of the
// old version's folder are offered to be ended.

namespace installer {

// Lists the running processes, marks the ones that hold files the run replaces, asks
// (Yes without asking in passive and silent mode) and ends them, then waits 8 seconds.
// Ends the installer with exit code 7 when a silent patch cannot end them, or when the
// user keeps a process of the folder that a same-folder upgrade replaces.
void CheckRunningProcesses();

}  // namespace installer
