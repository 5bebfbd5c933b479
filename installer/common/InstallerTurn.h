#pragma once
// One install at a time on the machine. The installer takes its turn at start, before it
// changes anything: it waits while an uninstaller works ("QORMUNINSTALL"), and an
// install that runs already ("QORMSETUPINSTALL", held to the installer's end and let go
// by its death too) refuses a second one, unless that install started this installer
// (a setup its run starts): the running install hands its children the environment
// value QORMSETUPRUNNING.

namespace installer {

enum class Turn {
    Own,     // this installer holds the machine's turn
    Nested,  // started by the install that holds it
};

// Takes the turn or ends the installer: exit code 36 when another install runs, 10 when
// an uninstaller still works after 120 seconds; a notice (in a very silent install the
// silent error file) says why.
Turn TakeInstallerTurn();

// Whether an install holds the machine's turn (this process's own counts).
bool InstallRunning();

// Lets the turn go (the exit path).
void ReleaseInstallerTurn();

// Waits, letting messages run, until no uninstaller works: its working copy holds
// "QORMUNINSTALL" until its removal is done, while the program started ends as soon as
// the copy holds it.
void AwaitUninstallerEnd();

}  // namespace installer
