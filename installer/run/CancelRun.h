#pragma once
// Cancelling the install run: the wizard's Cancel, and a shutdown (SIGTERM) while the
// run goes on, end the run alike.

namespace installer {

// Before the uninstall definition file is written the run is rolled back; after it the
// uninstaller takes the installation back ("/AUTO"). Either way the installer ends with
// EXIT_USER_CANCELLED. Returns only when that uninstaller cannot be started: the run
// then goes on.
void CancelRun();

// While one lives (the install run), a shutdown or SIGTERM cancels the run at its next
// step line where a cancel is allowed (CancelAllowed), else at the first one after
// that. Outside the run they end the installer as before: it has changed nothing yet,
// or its run is whole.
class CancelOnShutdown {
public:
    CancelOnShutdown();
    ~CancelOnShutdown();
    CancelOnShutdown(const CancelOnShutdown&) = delete;
    CancelOnShutdown& operator=(const CancelOnShutdown&) = delete;

    // At a step line: a shutdown that came cancels the run here when it may.
    static void AtStepLine();
};

}  // namespace installer
