#pragma once
// The install run's account-rights step: each MODIFYRIGHTS item grants or removes one
// right for an account, unless the account already stands as asked or cannot be
// checked; each change made is recorded (InstallRecords.RightChanges) for the
// uninstall, which applies the inverse, and the security policy is refreshed once.

namespace installer {

void ProcessAccountRights();

}  // namespace installer
