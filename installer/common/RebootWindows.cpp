/*
 * Restarts Windows, on the NT family after switching on the shutdown privilege in the process
 * token; other platforms go straight to the restart call.
 */
#include "installer/common/RebootWindows.h"

#include "installer/common/InstallerGlobals.h"
#include "win32/Restart.h"
#include "win32/Security.h"
#include "win32/Threads.h"

namespace installer {

namespace {

bool EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges reports success even when the token lacks the privilege; only
    // GetLastError tells, so it must be read right after the call and before CloseHandle can
    // change it.
    const bool enabled = LookupPrivilegeValue(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
                         AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
                         GetLastError() != ERROR_NOT_ALL_ASSIGNED;
    CloseHandle(token);
    return enabled;
}

}  // namespace

void RebootWindows() {
    if (OsInfo.IsNtPlatform && !EnableShutdownPrivilege()) return;
    ExitWindowsEx(EWX_REBOOT, 0);
}

}  // namespace installer
