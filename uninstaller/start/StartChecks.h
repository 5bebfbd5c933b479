#pragma once
// The start checks of the working copy, after the definition file is read: 64-bit,
// administrator rights, the installing and the running user. A refusal shows Notice2
// with its caption and ends with exit code 2; so does "No" to the different-user
// warning. In automatic mode the "Administrator Not Allowed" refusal is not shown and
// the run goes on.

namespace uninstaller {

void RunStartChecks();

}  // namespace uninstaller
