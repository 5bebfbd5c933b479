#pragma once
// The custom prerequisites of the setup definition against the computer: check
// programs (a failing one leaves "qormsetup-ret1.dat" in the temp folder with its
// reason), file conditions (existence, version, system folders of both widths,
// wildcards) and registry conditions (keys, values, comparisons, both views,
// "[ORGREATER]" version keys). AND mode needs every condition, OR mode one; check
// programs always all run. Each evaluation sets the prerequisite's Failed.

#include <cstdint>

namespace installer {

// requirementNumber 0: evaluates every prerequisite in order, rewrites each CheckLog
// and returns 0. n > 0: evaluates prerequisite n alone without log lines; -1 when it
// is still missing, else 0. Ends the installer with exit code 15 when file-system
// redirection cannot be switched, 16 on any other error.
std::int16_t CheckCustomPrerequisites(std::int16_t requirementNumber);

}  // namespace installer
