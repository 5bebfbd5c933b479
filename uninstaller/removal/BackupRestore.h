#pragma once
// The files the install replaced come back from its backups: the overwritten files
// without asking, the system files when the user or the switches say so (else their
// backups go). Each backup folder's index "ovindex.dat" has lines of the backup's name,
// "<TO>" and the path to restore (+ "<64BIT>" for a 64-bit system file). A name that is
// not a bare file name is passed over: the installer writes bare names only, and an
// edited index must not make the uninstaller copy or delete any other file.

namespace uninstaller {

// The overwrite backups; a target in use is replaced at the next restart.
void RestoreOverwrittenFiles();

// Question.SFBFolder's system files, each replacing the installed one and registered.
// The backup goes only after a complete copy; a target in use is replaced at the next
// restart (RestartState 2), registered then by the after-restart pass.
void RestoreSystemFileBackups();

// Deletes the system-file backups (the walker's found list holds their files).
void DeleteSystemFileBackups();

}  // namespace uninstaller
