#pragma once
// Who runs the installer and who is logged on, and whether they are administrators:
// the tests that the administrator checks of the installer and the uninstaller ask.
// They only report (failures read as "not" or "unknown"); the callers decide.

#include <cstdint>
#include <string>

namespace installer {

// The process token's groups hold BUILTIN\Administrators (also deny-only, as in a
// token UAC filtered). Sets ProcessUser first.
bool IsInAdministratorsGroup();
// The shell's administrator test: 1 yes, 0 no, 2 not available.
std::int16_t IsUserAdmin();
// Impersonation.ProcessUser: domain\user of the installer's account.
void GetOwnAccountName();
// StartChecks.CurrentUserAccount: the same account, for "<CURRENTUSER>" and the log.
void GetCurrentUserAccount();
// Impersonation.LoggedOnUser from the management query ("PC\PC\user" reads
// "PC\user"); false when the query fails. No console user gives true and empty.
bool GetLoggedOnUserName();
// 1 the logged-on user has administrator privilege, 0 not, 2 unknown.
std::int16_t GetUserPrivilegeLevel();
// 3 x UAC state + administrator state (0 no/off, 1 yes/on, 2 unknown); -1 before
// Windows 6 and when both are unknown.
std::int16_t GetUacSessionClass();
// The thread's account name; empty on failure.
std::string GetUserNameText();
// The text before its first NUL.
std::string TextBeforeNul(const std::string& text);

}  // namespace installer
