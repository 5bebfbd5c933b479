#pragma once
// File operations waiting for the next restart, kept where Windows keeps them: the
// REG_MULTI_SZ value PendingFileRenameOperations of
// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager, as pairs of "\??\source" and
// "!\??\target" (replace existing) or "\??\target", an empty target deleting.

#include "win32/Restart.h"

namespace win32::system {

// MoveFileEx with MOVEFILE_DELAY_UNTIL_REBOOT; needs an elevated administrator.
bool AddPendingOperation(LPCSTR existing, LPCSTR newName, DWORD flags);
// Takes the list (it is empty afterwards).
std::vector<PendingFileOperation> TakePendingOperations();

}  // namespace win32::system
