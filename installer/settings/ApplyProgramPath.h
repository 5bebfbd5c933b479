#pragma once
// The chosen program folder put into the parsed setup definition at the start of the
// install run.

namespace installer {

// Replaces "<PROGRAMFOLDER>" by Install.ProgramPath in every record field that can
// hold a path (not in registry key paths), and in the uninstall file list the system
// folder macros by the system folder with the "<64BIT>" or "<32BIT>" view marker. A
// folder holding "<" or ">" is refused: the critical error is logged, the log closed,
// and the installer ends with exit code 5.
void ApplyProgramPath();

}  // namespace installer
