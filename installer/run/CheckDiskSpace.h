#pragma once
// The free space of the chosen program folder's drive against the setup definition's
// HD: requirement, checked when the install starts.

namespace installer {

// True when the drive lacks the space: the message "Error: The drive you selected does
// not have enough disk space ..." is shown (silent: written to the silent error file),
// and a passive or silent install ends with exit code 14. False when there is enough,
// when the space cannot be measured, or when HD: asks for nothing.
bool CheckDiskSpace();

}  // namespace installer
