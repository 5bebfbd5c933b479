#pragma once
// A patch's own steps of the install run: the hook in the patched program's uninstall
// definition file, so that removing the program removes the patch first, and the
// program folder's patch list "qormpatch.dat" (one line per installed patch: name,
// "/*\" and version), kept hidden and read-only.

#include <string>

namespace installer {

// Puts this patch's uninstall command at the head of every RUNPROGRAMS section of the
// patched program's file (path). A file that cannot be rewritten stays as it was and
// the installer ends with exit code 11 after the rollback.
void PatchOtherUninstallFile(const std::string& path);

// Appends name + "/*\" + version to the list, making it when missing. Errors are ignored.
void AppendPatchListLine(const std::string& list, const std::string& name, const std::string& version);
// Whether a line of the list names the patch (trimmed, any case). Errors read as false.
bool FindPatchListLine(const std::string& list, const std::string& name);

// An upgrade takes over the SETINSTALLEDPATCHIFEXIST: names the old version's list
// holds into SETINSTALLEDPATCH:. Must run before the old version is removed.
void CarryInstalledPatchNames();

// The run's patch list step: a patch run lists itself, then every run lists the
// SETINSTALLEDPATCH: names that are not listed yet (with an empty version).
void UpdatePatchList();

}  // namespace installer
