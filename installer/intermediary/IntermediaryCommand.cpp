#include "installer/intermediary/IntermediaryCommand.h"

#include "win32/WindowsPaths.h"

namespace intermediary {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimmedLeft(const std::string& text) {
    std::size_t from = 0;
    while (from < text.size() && IsBlank(text[from])) ++from;
    return text.substr(from);
}

std::string Trimmed(const std::string& text) {
    std::string trimmed = TrimmedLeft(text);
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.pop_back();
    return trimmed;
}

// Where the value's leading part ends: after the task's program when the value starts
// with it as a whole word, else at its first blank.
std::size_t EndOfLeadingPart(const std::string& value, const std::string& program) {
    const bool startsWithProgram = !program.empty() && value.size() >= program.size() &&
                                   win32::EqualsNoCase(value.substr(0, program.size()), program) &&
                                   (value.size() == program.size() || IsBlank(value[program.size()]));
    return startsWithProgram ? program.size() : value.find(' ');
}

}  // namespace

std::optional<IntermediaryCommand> ReadIntermediaryCommand(const std::string& arguments) {
    const std::string text = Trimmed(arguments);
    const std::string upper = win32::UpperCase(text);
    IntermediaryCommand command;
    command.Uninstaller = upper.starts_with("/U:");
    if (!command.Uninstaller && !upper.starts_with("/R:")) return std::nullopt;
    const std::size_t value = upper.find(command.Uninstaller ? " /Z:" : " /A:", 3);
    const std::string reference = text.substr(3, value == std::string::npos ? std::string::npos : value - 3);
    const std::size_t comma = reference.find(",\\");
    if (comma == std::string::npos) return std::nullopt;
    command.TaskName = Trimmed(reference.substr(0, comma));
    command.TaskFolder = Trimmed(reference.substr(comma + 1));
    if (command.TaskName.empty()) return std::nullopt;
    if (value != std::string::npos) command.Value = Trimmed(text.substr(value + 4));
    return command;
}

std::string TaskParameters(const IntermediaryCommand& command, const std::string& taskProgram) {
    const std::size_t end = EndOfLeadingPart(command.Value, command.Uninstaller ? "" : taskProgram);
    return end >= command.Value.size() ? "" : TrimmedLeft(command.Value.substr(end));
}

std::string CommandLineTail(const std::string& commandLine) {
    std::size_t at = 0;
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    if (at < commandLine.size() && commandLine[at] == '"') {
        const std::size_t close = commandLine.find('"', at + 1);
        at = close == std::string::npos ? commandLine.size() : close + 1;
    }
    while (at < commandLine.size() && !IsBlank(commandLine[at])) ++at;
    return TrimmedLeft(commandLine.substr(at));
}

}  // namespace intermediary
