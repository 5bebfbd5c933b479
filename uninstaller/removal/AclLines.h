#pragma once
// The permission changes the install made, undone by the permissions helper
// "Qorm-SetACL.exe" with the definition file's ACLCUSTOMLINE texts as its arguments.
// A line for HKEY_CURRENT_USER or marked "<IMP>" runs as the logged-on user when the
// uninstaller acts for him; an "<IMP>" line that cannot is passed over.

namespace uninstaller {

void ProcessAclCustomLines();

}  // namespace uninstaller
