#pragma once
// Files the install replaced, copied back from its backups (the uninstaller and the
// rollback). A backup folder's index "ovindex.dat" has lines of the backup's name,
// "<TO>" and the path to restore (+ "<64BIT>" for a 64-bit system file). A name that is
// not a bare file name is passed over: the installer writes bare names only, and an
// edited index must not make anyone copy or delete any other file. A backup goes only
// after a complete copy; a target in use is replaced by its backup at the next restart,
// which the program that restores arranges.

#include <functional>
#include <string>

namespace installer {

struct BackupRestoreSite {
    std::string SystemFolder;  // regsvr32's folder for 64-bit files
    // The target of an overwritten file is in use: the backup replaces it at restart.
    std::function<void(const std::string& backup, const std::string& target)> OverwrittenAtRestart;
    // The same for a system file, which is registered after the restart.
    std::function<void(const std::string& backup, const std::string& target, bool is64)> SystemFileAtRestart;
    // The target still holds what was backed up (its replacement never came): only the
    // backup's attributes go back, and its registration when RegistrationTaken says the
    // install took it away. Null: every target was replaced.
    std::function<bool(const std::string& target)> NeverReplaced{};
    std::function<bool(const std::string& target)> RegistrationTaken{};
};

// Every overwritten file of folder's index back; then the index, the folder and area
// (the "OverwriteFileBackups" folder above it) go when they are empty. Nothing when the
// folder does not exist or its index cannot be made writable.
void RestoreOverwrittenBackups(const std::string& folder, const std::string& area, const BackupRestoreSite& site);

// Every system file of folder's index replaces the installed one and is registered;
// then the index goes. The folder stays for the caller.
void RestoreSystemBackups(const std::string& folder, const BackupRestoreSite& site);

// Clears the backup's attributes and deletes it; errors are ignored.
void DeleteBackupFile(const std::string& backup);

}  // namespace installer
