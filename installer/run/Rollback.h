#pragma once
// The rollback of an install run that failed or was cancelled: everything the run
// changed and recorded goes back, the last change first. It never raises and can run
// twice in one failure: each step takes back its own records and forgets them, so the
// second call finds only the folders the run made (the log in the program folder goes
// with them).

namespace installer {

void RollbackInstall();

}  // namespace installer
