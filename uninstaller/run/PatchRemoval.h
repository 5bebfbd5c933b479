#pragma once
// A patch and the program it patched: the patched program's definition file lists each
// patch's uninstall command in its RUNPROGRAMS section, the newest first, and a patch
// may be removed only while its line is the first one.

#include <string>

namespace uninstaller {

// Whether this patch (Question.UninstallSettingsFile) may be removed now. When not,
// BlockingPatchName says why: a later patch's name and version, empty for an unknown
// later patch, "*" when the patch cannot be removed on its own any more (its own
// uninstall entry is then deleted).
bool CanRemovePatch(const std::string& patchedDefinitionFile);
const std::string& BlockingPatchName();

// Removes this patch's line from the patched program's RUNPROGRAMS section (through
// "untemp.dat" in the program folder); errors are ignored.
void RemovePatchFromProgram(const std::string& patchedDefinitionFile);

// Whether a file may be the patched program's definition file: "Qormun*.dat" (any case),
// the only files a patch's definition may make the uninstaller read or rewrite.
bool IsUninstallDefinitionName(const std::string& path);

}  // namespace uninstaller
