#pragma once
// The backup that comes before a permission change: the permissions helper lists the
// current descriptor of the object a helper command names into
// ProgramPath\UninstData\qormaclrest<n>.dat, and the command that restores it is what
// the uninstall replays. Each backup file is recorded for the uninstall's removal.

#include <string>

namespace installer {

// The restore command for the object of a helper command ("-on ... -ot file|reg ...");
// "<IMP>" in front when the backup ran as the logged-on user; empty when nothing was
// backed up (no object, a helper that could not run, access denied).
std::string ProcessAclItem(const std::string& command);

}  // namespace installer
