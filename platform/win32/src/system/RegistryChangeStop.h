#pragma once
// Tests cut a program short right after one of its registry changes, as a power cut or
// a shutdown would: FENLO_TEST_STOP_AFTER_REGISTRY_CHANGE, "<n>" or "<n>:<text>", stops
// the process (SIGSTOP) right after its nth change (a key made, a value set or deleted,
// a key deleted), counting only changes in keys whose path ("HKLM\SOFTWARE\...") holds
// text (case-blind) when it is given; once. The test then sends the signal it means.

#include "RegistryStore.h"

namespace win32::system {

void AfterRegistryChange(const KeyPath& key);

}  // namespace win32::system
