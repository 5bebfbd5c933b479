#pragma once
// Access tokens and impersonation. A token stands for an account of the profile: the
// process user's (OpenProcessToken on this process), the logged-on user's
// (WTSQueryUserToken, or OpenProcessToken on a process of that user such as
// explorer.exe). Impersonation is per thread: while a thread impersonates, its
// HKEY_CURRENT_USER, GetUserName and per-user special folders are the token's
// account's.

#include <optional>
#include <string>

#include "win32/Errors.h"
#include "win32/SystemProfile.h"

#define TOKEN_ASSIGN_PRIMARY 0x0001
#define TOKEN_DUPLICATE 0x0002
#define TOKEN_IMPERSONATE 0x0004
#define TOKEN_QUERY 0x0008
#define TOKEN_ADJUST_PRIVILEGES 0x0020
#define TOKEN_ADJUST_DEFAULT 0x0080
#define TOKEN_ALL_ACCESS 0x000F01FF
#define MAXIMUM_ALLOWED 0x02000000
#define ERROR_NOT_ALL_ASSIGNED 1300L
#define ERROR_NO_SUCH_PRIVILEGE 1313L
#define SE_PRIVILEGE_ENABLED 0x00000002
#define SE_GROUP_ENABLED 0x00000004
#define SE_GROUP_USE_FOR_DENY_ONLY 0x00000010
#define LOGON_WITH_PROFILE 0x00000001
#define ERROR_NO_TOKEN 1008L
#define ERROR_CANT_OPEN_ANONYMOUS 1347L

// GetTokenInformation classes that the layer answers.
#define TokenUser 1
#define TokenGroups 2
#define TokenElevationType 18
#define TokenElevation 20
#define TokenIntegrityLevel 25
#define TokenElevationTypeDefault 1
#define TokenElevationTypeFull 2
#define TokenElevationTypeLimited 3

struct TOKEN_ELEVATION {
    DWORD TokenIsElevated;
};

using PSID = void*;
struct SID_AND_ATTRIBUTES {
    PSID Sid;  // points into the same buffer
    DWORD Attributes;
};
struct TOKEN_GROUPS {
    DWORD GroupCount;
    SID_AND_ATTRIBUTES Groups[1];
};

enum SECURITY_IMPERSONATION_LEVEL {
    SecurityAnonymous,
    SecurityIdentification,
    SecurityImpersonation,
    SecurityDelegation
};
enum TOKEN_TYPE { TokenPrimary = 1, TokenImpersonation };

struct LUID {
    DWORD LowPart;
    LONG HighPart;
};
struct LUID_AND_ATTRIBUTES {
    LUID Luid;
    DWORD Attributes;
};
struct TOKEN_PRIVILEGES {
    DWORD PrivilegeCount;
    LUID_AND_ATTRIBUTES Privileges[1];
};

// GetUserNameEx formats
enum EXTENDED_NAME_FORMAT { NameUnknown = 0, NameSamCompatible = 2, NameDisplay = 3 };

BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
BOOL WTSQueryUserToken(ULONG sessionId, HANDLE* token);  // the logged-on user
DWORD WTSGetActiveConsoleSessionId();                    // 1
BOOL ProcessIdToSessionId(DWORD processId, DWORD* sessionId);
BOOL ImpersonateLoggedOnUser(HANDLE token);
BOOL RevertToSelf();
// TokenElevationType (a DWORD), TokenElevation (TOKEN_ELEVATION) and
// TokenIntegrityLevel (a DWORD RID: 0x3000 high, 0x2000 medium).
// TokenGroups: Everyone, Users and, for an administrator's account, Administrators
// (S-1-5-32-544), enabled in an elevated token and deny-only in a filtered one.
BOOL GetTokenInformation(HANDLE token, int infoClass, LPVOID info, DWORD size, LPDWORD needed);
// A new token of the same account (and process facts).
BOOL DuplicateTokenEx(HANDLE token, DWORD access, void* attributes, SECURITY_IMPERSONATION_LEVEL level, TOKEN_TYPE type,
                      HANDLE* newToken);
// Starts a program as the token's account (not elevated); the arguments as CreateProcess.
// A token of another account needs an elevated caller (ERROR_PRIVILEGE_NOT_HELD).
BOOL CreateProcessWithTokenW(HANDLE token, DWORD logonFlags, const wchar_t* applicationName, wchar_t* commandLine,
                             DWORD creationFlags, LPVOID environment, const wchar_t* currentDirectory,
                             struct STARTUPINFO* startupInfo, struct PROCESS_INFORMATION* processInformation);
// %NAME% replaced from the token's account's environment; unknown names stay.
BOOL ExpandEnvironmentStringsForUser(HANDLE token, LPCSTR source, LPSTR destination, DWORD size);
// NameSamCompatible: "domain\user" of the thread's account; size counts characters.
BOOL GetUserNameEx(EXTENDED_NAME_FORMAT format, LPSTR buffer, ULONG* size);
// Privileges by name ("SeShutdownPrivilege"); a privilege the account does not hold
// (administrator privileges for a standard or filtered token) gives TRUE with
// ERROR_NOT_ALL_ASSIGNED. Which privileges are enabled is kept per account for this
// process (SeChangeNotifyPrivilege at first); previous receives the asked ones' earlier
// attributes, so reading the state is an adjustment that changes nothing back.
BOOL LookupPrivilegeValue(LPCSTR systemName, LPCSTR name, LUID* luid);
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState, DWORD length,
                           TOKEN_PRIVILEGES* previous, DWORD* returnLength);

// Accounts of this computer: level 2 only, usri2_priv USER_PRIV_ADMIN for an
// administrator's account, else USER_PRIV_USER. server: empty or this computer's name.
#define USER_PRIV_GUEST 0
#define USER_PRIV_USER 1
#define USER_PRIV_ADMIN 2
#define NERR_Success 0
#define NERR_UserNotFound 2221
#define ERROR_BAD_NETPATH 53L
struct USER_INFO_2 {
    wchar_t* usri2_name;
    wchar_t* usri2_password;
    DWORD usri2_password_age;
    DWORD usri2_priv;
};
DWORD NetUserGetInfo(const wchar_t* serverName, const wchar_t* userName, DWORD level, BYTE** buffer);
DWORD NetApiBufferFree(void* buffer);

namespace win32 {
// The account the calling thread acts as: the impersonated one, else the process user.
Account ThreadAccount();
// The account a token stands for; false for a handle that is not a token.
bool TokenAccount(HANDLE token, Account* account);
// The management query Win32_ComputerSystem.UserName: *name empty when no user is logged
// on at the console (the profile's noConsoleUser), else consoleUserReportedAs or the
// logged-on user as domain\name. False when the query fails ("Win32_ComputerSystem"
// in failingCalls).
bool ConsoleUserName(std::optional<std::string>* name);
}  // namespace win32
