#pragma once
// What the permissions helper does on the machine: applies ACEs, lists descriptors into
// a backup file and restores them from one. Errors on the named object end the action
// with their exit code; errors on the objects below it (-rec) are logged and passed
// over, so the action can succeed with "Access is denied" in its log.

#include <string>
#include <vector>

#include "uninstaller/setacl/SetAclOptions.h"

namespace setacl {

struct Outcome {
    ExitCode code = ExitCode::Success;
    std::vector<std::string> log;  // lines for the -log file
};

Outcome RunAction(const Options& options);

}  // namespace setacl
