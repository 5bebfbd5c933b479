#pragma once
// The NT family's moves for the next restart, kept by the system in the REG_MULTI_SZ
// value PendingFileRenameOperations of HKLM\SYSTEM\CurrentControlSet\Control\Session
// Manager as pairs of "\??\source" and target ("!\??\target" replaces, empty deletes).
// Windows offers no call to take a request back; a rollback edits the value.

#include <string>

namespace installer {

// Drops every request whose source is source; errors are ignored.
void CancelPendingMove(const std::string& source);

}  // namespace installer
