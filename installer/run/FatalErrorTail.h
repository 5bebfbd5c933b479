#pragma once
// The one way a failing step ends the installer: the critical-error block in the log
// (when the error is logged), the rollback (when the step asks for it), the message
// (or the silent error text), a second rollback that removes the log with the folder
// when the user chose to remove it, the exit code, ExitInstaller.

#include <cstdint>
#include <optional>
#include <string>

#include "installer/common/VbError.h"

namespace installer {

struct FatalFailure {
    std::optional<VbError> LoggedError;  // written as the critical-error block, then the log closed
    bool Rollback = false;
    std::string Message;     // shown in the notice form (TheCaptionLine)
    std::string SilentText;  // the silent error file's line in SilentMode 2
    std::int32_t ExitCode = 0;
};

[[noreturn]] void EndWithFatalError(const FatalFailure& failure);

}  // namespace installer
