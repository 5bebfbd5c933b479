#pragma once
// Acting as the logged-on user. When an administrator's account installs for a
// standard user (Globals.ImpersonationInstall), per-user work (the user's registry
// hive, tasks, permissions) runs while the installer's one thread impersonates that
// user with the user's duplicated token. Finding the token is the administrator
// checks' job; they leave it in UserToken.

#include <string>

#include "win32/Types.h"

namespace installer {

struct ImpersonationState {
    HANDLE UserToken = nullptr;        // the logged-on user's token; null when none
    bool Impersonating = false;        // between a successful impersonation and its revert
    std::string UserTempFolder;        // the user's temp folder, no trailing backslash
    std::string ProcessUser;           // the installer's own account: domain\user
    std::string LoggedOnUser;          // the console's interactive user: domain\user; empty when unknown
    bool CanWriteUserProfile = false;  // the installer's account can write the user's profile folder
    bool RevertFailed = false;         // an impersonation could not be reverted while a token was tried
    DWORD UserRunExitCode = 0;         // of the last program RunWithUserToken waited for
    // While a run is taken back: the user's hive is opened by the user's SID, as the
    // installer's own account, so the rollback does not rest on an impersonation
    // that may be what failed.
    bool HiveBySid = false;
};

// While an install run is going (Globals.LogActive) a failed begin or end of
// impersonation ends through the run's fatal-error tail, which rolls the run back;
// the run installs it. text: the message, silentText: the silent error file's line.
using ImpersonationFailureTail = void (*)(const std::string& text, const std::string& silentText);
void SetImpersonationFailureTail(ImpersonationFailureTail tail);

extern ImpersonationState Impersonation;

// The raw switches: true on success, which sets or clears Impersonating.
bool ImpersonateUser();
bool RevertImpersonation();

// The switches for the install's steps: a failure is logged, shown (or written to the
// silent error file) and ends the installer with exit code 30, unless the switches
// are exactly "/DIAG", which ignores it.
void BeginImpersonation();
void EndImpersonation();

// Closes UserToken (at exit).
void CloseUserToken();

}  // namespace installer
