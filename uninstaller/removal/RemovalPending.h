#pragma once
// The removal steps that the removal run calls and that are built later (processes,
// tasks and rights). Each is defined, one line, in RemovalPending.cpp until its step
// is built.

namespace uninstaller {

// Programs, processes, tasks, rights and permissions
void RestoreAccountRights();

}  // namespace uninstaller
