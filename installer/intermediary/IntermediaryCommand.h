#pragma once
// The intermediary's command line, as the links without an elevation prompt give it:
//   /R:task,\folder /A:program [arguments]   a program's link
//   /U:task,\folder /Z:number [arguments]    the uninstaller's link (number of its
//                                            uninstall definition file)
// Switches match in any case. What follows the program or the number (the link's own
// arguments and whatever the shell adds, such as a dropped file) goes to the task as
// its $(Arg0) parameter.

#include <optional>
#include <string>

namespace intermediary {

struct IntermediaryCommand {
    std::string TaskName;
    std::string TaskFolder;    // "\Velquin"
    bool Uninstaller = false;  // "/U:" ... "/Z:"
    std::string Value;         // the text after "/A:" or "/Z:"
};

// Empty when the line names no task.
std::optional<IntermediaryCommand> ReadIntermediaryCommand(const std::string& arguments);

// The task's parameter: the text after the program (the task's own program when the
// value starts with it, else the value's first word) or after the number.
std::string TaskParameters(const IntermediaryCommand& command, const std::string& taskProgram);

// The arguments of a whole command line: what follows the program's name.
std::string CommandLineTail(const std::string& commandLine);

}  // namespace intermediary
