#pragma once
// The install run: the one ordered sequence that turns a checked setup definition and a
// chosen program folder (Install.ProgramPath) into an installed program, every step
// written to the install log. Returns after the last step, or early when the file copy
// step found files already in the program folder (RunState.CopyAborted was set, exit
// code 35); every other failure ends the installer through ExitInstaller.

namespace installer {

void DoInstall();

}  // namespace installer
