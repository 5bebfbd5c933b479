#pragma once
// The Program Files and Common Files folders for the install's bitness, into
// StartChecks.ProgramFilesFolder and StartChecks.CommonFilesFolder. A 32-bit installer
// on 64-bit Windows sees "Program Files (x86)"; a 64-bit install takes the 64-bit
// folders from the registry's 64-bit view, else from the folder without "(x86)".
// Leaves the registry view of the install selected.

namespace installer {

void DetectProgramFilesFolders(bool installAs64Bit);

}  // namespace installer
