#pragma once
// How an install started from a form ends when an error raised between the folder's
// creation and the finish: text 37, the critical-error block in an open log, the
// rollback, the message (or the silent result line), exit code 28 (a patch: 23).

#include <cstdint>

#include "forms/Forward.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/VbError.h"

namespace installer {

// form: the form whose pointer the hourglass was on.
[[noreturn]] void EndFailedInstall(forms::Form& form, const VbError& error,
                                   std::int32_t exitCode = EXIT_CRITICAL_ERROR);

}  // namespace installer
