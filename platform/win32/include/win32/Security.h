#pragma once
// Access tokens and impersonation. A token stands for an account of the profile: the
// process user's (OpenProcessToken on this process), the logged-on user's
// (WTSQueryUserToken, or OpenProcessToken on a process of that user such as
// explorer.exe). Impersonation is per thread: while a thread impersonates, its
// HKEY_CURRENT_USER, GetUserName and per-user special folders are the token's
// account's.

#include "win32/Errors.h"
#include "win32/SystemProfile.h"

#define TOKEN_ASSIGN_PRIMARY 0x0001
#define TOKEN_DUPLICATE 0x0002
#define TOKEN_IMPERSONATE 0x0004
#define TOKEN_QUERY 0x0008
#define TOKEN_ADJUST_PRIVILEGES 0x0020
#define TOKEN_ALL_ACCESS 0x000F01FF
#define ERROR_NO_TOKEN 1008L
#define ERROR_CANT_OPEN_ANONYMOUS 1347L

// GetTokenInformation classes that the layer answers.
#define TokenUser 1
#define TokenElevationType 18
#define TokenElevation 20
#define TokenIntegrityLevel 25
#define TokenElevationTypeDefault 1
#define TokenElevationTypeFull 2
#define TokenElevationTypeLimited 3

struct TOKEN_ELEVATION {
    DWORD TokenIsElevated;
};

BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
BOOL WTSQueryUserToken(ULONG sessionId, HANDLE* token);  // the logged-on user
DWORD WTSGetActiveConsoleSessionId();                    // 1
BOOL ProcessIdToSessionId(DWORD processId, DWORD* sessionId);
BOOL ImpersonateLoggedOnUser(HANDLE token);
BOOL RevertToSelf();
// TokenElevationType (a DWORD), TokenElevation (TOKEN_ELEVATION) and
// TokenIntegrityLevel (a DWORD RID: 0x3000 high, 0x2000 medium).
BOOL GetTokenInformation(HANDLE token, int infoClass, LPVOID info, DWORD size, LPDWORD needed);

namespace win32 {
// The account the calling thread acts as: the impersonated one, else the process user.
Account ThreadAccount();
// The account a token stands for; false for a handle that is not a token.
bool TokenAccount(HANDLE token, Account* account);
}  // namespace win32
