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
    HANDLE UserToken = nullptr;  // the logged-on user's token; null when none
    bool Impersonating = false;  // between a successful impersonation and its revert
    std::string UserTempFolder;  // the user's temp folder, no trailing backslash
    std::string ProcessUser;     // the installer's own account: domain\user
    std::string LoggedOnUser;    // the console's interactive user: domain\user; empty when unknown
};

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
