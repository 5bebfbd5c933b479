#pragma once
// Backups of the files the copy step replaces, under the program folder:
// "OverwriteFileBackups" for plain files, "SystemFileBackups" for versioned files.
// Each run takes the first free numbered folder of an area; its index "ovindex.dat"
// has one line per backup: backup name + "<TO>" + original path (+ "<64BIT>").
// A name is never used twice in a run's folder, so an index line always names the
// file it was written for. Failures raise VbError to the copy step.

#include <string>

namespace installer {

void BackupOverwrittenFile(const std::string& path, const std::string& name);

// restore false: backs the file at path up. restore true: copies the latest backup of
// name back to path and deletes that backup; the run's index and folder go when no
// backup of the run is left.
void BackupSystemFile(const std::string& path, const std::string& name, bool is64, bool restore);

// Closes both indexes; unless the copy step ends with exit code 35, makes them
// read-only and the areas' folders hidden.
void CloseBackupIndexes();

// Forgets the open indexes and names (a new run).
void ResetFileBackups();

}  // namespace installer
