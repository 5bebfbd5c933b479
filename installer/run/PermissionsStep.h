#pragma once
// The install run's permission step: the uninstaller writes the permissions helper into
// the temp folder ("/GETSETACL"), then each ACLITEM is backed up and applied by the
// helper, or kept to be applied at uninstall. What the uninstall is to run is recorded
// in InstallRecords.PermissionRecords; a problem shows one notice at the end.

#include <string>

#include "installer/settings/SetupSettings.h"

namespace installer {

void ProcessPermissions();

// The helper's command text for an item that is not "CUSTOM":
//     -on "path" -ot file|reg -actn ace -ace "n:trustee;p:...;m:...;s:y|n;w:dacl"
// Empty when the path or the trustee holds a double quote (the value would change the
// helper's arguments).
std::string PermissionItemArguments(const AclItem& item);

}  // namespace installer
