#pragma once
// The intermediary's whole work: run the task its command line names
// (IntermediaryCommand.h) and hand over the parameter; the task itself may run at the
// highest level, which is why the link goes through here.

#include <string>

namespace intermediary {

// 0 when the scheduler accepted the run. A line that names no task, or a task that is
// missing or cannot run, gives a message box naming it and 1.
int RunIntermediary(const std::string& arguments);

}  // namespace intermediary
