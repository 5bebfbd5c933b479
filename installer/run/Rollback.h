#pragma once
// The rollback of an install run that failed or was cancelled: everything the run
// changed and recorded goes back, the last change first. It never raises and can run
// twice in one failure: each step takes back its own records and forgets them, so the
// second call finds only the folders the run made (the log in the program folder goes
// with them).

#include <cstddef>

namespace installer {

// Steps before fromStep are left out: a rollback cut short goes on where it stood
// (RunJournal.h).
void RollbackInstall(std::size_t fromStep = 0);

// A rollback is under way in this process.
bool RollbackUnderWay();

// Carries out the run's registry undo lines from position from on (the last first) and
// forgets them: the registry step takes back an item that failed half-way. The
// registry view stays as it was.
void TakeBackRegistryUndoLines(std::size_t from);

}  // namespace installer
