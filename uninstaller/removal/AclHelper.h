#pragma once
// "/GETSETACL": the permissions helper for the installer, written from the program's
// data resource (type 10, id 10) into the temp folder as "Qorm-SetACL.exe". This
// program carries the resource only when the helper is built into it; without it an
// older helper in the temp folder is still removed and nothing is written.

namespace uninstaller {

constexpr int kAclHelperResource = 10;

void WriteAclHelper();

}  // namespace uninstaller
