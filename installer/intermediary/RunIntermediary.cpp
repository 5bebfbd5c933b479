#include "installer/intermediary/RunIntermediary.h"

#include "installer/intermediary/IntermediaryCommand.h"
#include "win32/MessageBox.h"
#include "win32/TaskScheduler.h"

namespace intermediary {

namespace {

constexpr const char* kCaption = "QormIntermediary";

int Refuse(const std::string& text) {
    MessageBox(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONERROR);
    return 1;
}

std::string ProgramOf(const win32::RegisteredTask& task) {
    for (const win32::TaskPart& action : task.definition.actions) {
        const auto path = action.properties.find("Path");
        if (action.type == TASK_ACTION_EXEC && path != action.properties.end()) return path->second;
    }
    return {};
}

}  // namespace

int RunIntermediary(const std::string& arguments) {
    const auto command = ReadIntermediaryCommand(arguments);
    if (!command)
        return Refuse(
            "No task to run was given. Usage: QormIntermediary /R:task,\\folder /A:program [arguments] "
            "or /U:task,\\folder /Z:number");
    const std::string& name = command->TaskName;
    const std::string& folder = command->TaskFolder;
    const auto task = SUCCEEDED(win32::ConnectTaskService()) ? win32::GetTask(folder, name) : std::nullopt;
    if (task && SUCCEEDED(win32::RunTask(folder, name, TaskParameters(*command, ProgramOf(*task))))) return 0;
    return Refuse("The task \"" + name + "\" in the task folder \"" + folder + "\" could not be run.");
}

}  // namespace intermediary
