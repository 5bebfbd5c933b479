#pragma once
// The first copy: the copy of the uninstaller that started the working copy, from
// where the user or the installer found it, as a rule the program folder's. It may
// still run while the working copy removes (elevated or "/RUNFROMUN" it waits for the
// working copy's end; under "/AUTO" until it sees the working copy hold its turn, which
// a busy machine may let it see late), and a running program's file cannot go. So
// before the way back in goes, the working copy lets it go and waits for its end: it
// holds the mutex "QORMUNINSTALLLETGO" followed by its own process id, which the first
// copy's waits look for. A first copy killed meanwhile ends the wait as well.

#include "win32/Types.h"

namespace uninstaller {

// The copy of this program that started this one, while it runs; 0 when there is none
// or it runs this very file (another removal's working copy runs a nested removal in
// its own file and waits for it).
DWORD StartingCopy();

// The working copy's side: the first copy is told to end, and its end awaited.
void LetGoOfStartingCopy();

// The first copy's side: whether the working copy of that process id lets it go.
bool LetGoBy(DWORD workingCopyId);

}  // namespace uninstaller
