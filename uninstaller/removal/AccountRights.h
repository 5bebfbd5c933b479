#pragma once
// The account rights the install changed, set back: each MODIFYRIGHTS line of the
// definition file names the undoing change; afterwards the security policy is
// refreshed for the computer and the user.

namespace uninstaller {

void RestoreAccountRights();

}  // namespace uninstaller
