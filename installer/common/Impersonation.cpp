/*
 * Switches the thread to the logged-on user's token and back, with the Impersonating flag
 * following each switch that succeeded. The install's steps put their per-user work between
 * BeginImpersonation and EndImpersonation, which use the raw switches and end the installer when
 * one fails. While a run is going, that end goes first through the tail set by
 * SetImpersonationFailureTail.
 */
#include "installer/common/Impersonation.h"

#include "installer/common/ExitCodes.h"

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/Notices.h"
#include "installer/common/VbText.h"
#include "win32/Security.h"
#include "win32/Threads.h"

namespace installer {

ImpersonationState Impersonation;

bool ImpersonateUser() {
    if (!ImpersonateLoggedOnUser(Impersonation.UserToken)) return false;
    Impersonation.Impersonating = true;
    return true;
}

bool RevertImpersonation() {
    // On failure the flag stays true, because the thread still acts as the user.
    if (!RevertToSelf()) return false;
    Impersonation.Impersonating = false;
    return true;
}

namespace {

ImpersonationFailureTail g_runTail = nullptr;

// what: "Impersonate" or "Revert".
void EndForImpersonationFailure(const char* what) {
    // GetLastError is read into the text first: the log calls that follow may replace the error
    // number.
    const std::string text =
        "ERROR: An unexpected error occurred trying to install as an Administrator under your Non-Admin (i.e. "
        "Standard) account.  Please re-run Setup from within an actual Administrator account.  (" +
        std::string(what) + " error: " + std::to_string(GetLastError()) + ")";
    if (InstallLogIsOpen()) {
        WriteLogLine("");
        WriteLogLine(" - " + text);
    }
    const std::string silentText =
        "Administrator account required to install this. (" + std::string(what) + " error under non-admin account)";
    // Half an install must not stay behind: the run's tail rolls it back.
    if (Globals.LogActive && g_runTail != nullptr) g_runTail(text, silentText);
    // Reached when no run is going or no tail is set, and also if the tail returns.
    ShowNoticeOrSilentError(text, silentText);
    Globals.ExitCode = EXIT_ADMIN_REQUIRED;
    ExitInstaller();
}

}  // namespace

void BeginImpersonation() {
    if ((!ImpersonateUser() || !Impersonation.Impersonating) && !IsDiagnosticRun())
        EndForImpersonationFailure("Impersonate");
}

void EndImpersonation() {
    if ((!RevertImpersonation() || Impersonation.Impersonating) && !IsDiagnosticRun())
        EndForImpersonationFailure("Revert");
}

void SetImpersonationFailureTail(ImpersonationFailureTail tail) { g_runTail = tail; }

void CloseUserToken() {
    // The check and the reset to null let a second call do nothing instead of closing the handle
    // twice.
    if (Impersonation.UserToken == nullptr) return;
    CloseHandle(Impersonation.UserToken);
    Impersonation.UserToken = nullptr;
}

}  // namespace installer
