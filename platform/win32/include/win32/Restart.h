#pragma once
// Restarting the emulated machine. Pending file operations (MoveFileEx with
// MOVEFILE_DELAY_UNTIL_REBOOT) are kept where Windows keeps them, in the REG_MULTI_SZ
// value PendingFileRenameOperations of HKLM\SYSTEM\CurrentControlSet\Control\Session
// Manager, in the order they were requested. A simulated restart carries them out (on a
// Windows 9x profile then also "WinInit.ini"'s [Rename] lines, the file kept as
// "WinInit.bak"; no running program's image blocks them and the profile's files in use
// are free for good), then runs
// the RunOnce values (HKLM's of both views, then the users' HKCU) as Windows does at
// start-up and logon: each value deleted before its command runs ("!" first: after it
// succeeded), each command waited for.

#include <string>
#include <vector>

#include "win32/Types.h"

#define EWX_LOGOFF 0x00000000
#define EWX_SHUTDOWN 0x00000001
#define EWX_REBOOT 0x00000002
#define EWX_FORCE 0x00000004
#define EWX_FORCEIFHUNG 0x00000010

// Records the request (win32::RestartRequests); the machine does not restart by itself.
BOOL ExitWindowsEx(UINT flags, DWORD reason);

namespace win32 {

struct PendingFileOperation {
    std::string source;  // Windows path
    std::string target;  // empty: delete the source
    bool replaceExisting = false;
};
std::vector<PendingFileOperation> PendingFileOperations();

struct RestartReport {
    std::vector<std::string> failedOperations;  // "source -> target: error n"
    std::vector<std::string> ranCommands;       // RunOnce command lines, in order
    std::vector<DWORD> exitCodes;               // of those commands (0xFFFFFFFF: not started)
};
RestartReport SimulateRestart();

std::vector<UINT> RestartRequests();  // ExitWindowsEx flags, in order

}  // namespace win32
