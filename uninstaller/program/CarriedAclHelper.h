#pragma once
// The permissions helper "Qorm-SetACL.exe" that the uninstaller carries as its resource
// 10 of type 10, built into the uninstaller program itself.

namespace uninstaller {

// Registers the carried helper as the program's own resource.
void RegisterCarriedAclHelper();

}  // namespace uninstaller
