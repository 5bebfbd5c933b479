/*
 * Carries out the setup's scheduled task items in two separate passes over the same list: one
 * creates and deletes tasks, the other runs them. Both passes skip items meant for another kind of
 * user and do nothing when the scheduler does not answer. For each item, ForItem puts
 * impersonation around the work, and ReadItem parses the text into shared globals that the work
 * reads right after. Created tasks go into InstallRecords for the rollback, and an item's Done
 * becomes true only after full success.
 */
#include "installer/run/ScheduledTaskSteps.h"

#include <algorithm>
#include <string>

#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ScheduledTasks.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/TaskItemText.h"
#include "installer/common/VbText.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// 1 keeps an item for administrators and 2 for everyone else; with any other value, such as 0, it
// applies to both.
bool SkippedForAudience(const TaskItem& item) {
    return (item.APPLIESTO == 1 && !StartChecks.RunningAsAdmin) || (item.APPLIESTO == 2 && StartChecks.RunningAsAdmin);
}

// An item without a name counts as CREATE. A name that fits none of the three tests is passed over
// by both passes without a log line.
bool IsCreate(const TaskItem& item) { return UCase(item.Name) == "CREATE" || Trim(item.Name).empty(); }
bool IsDelete(const TaskItem& item) { return UCase(item.Name) == "DELETE"; }
bool IsRun(const TaskItem& item) { return UCase(item.Name) == "RUN"; }

// Windows 6 on needs the service; earlier Windows has none. Logged either way.
bool SchedulerAnswers() {
    if (OsInfo.OsMajorVersion >= 6) {
        if (TaskSchedulerAvailable()) return true;
        LogStep(" - ERROR: Task scheduler service expected on your OS, but is either not running or not available.");
    } else {
        LogStep(" - Task Scheduler 2.0 service is not available on your OS.");
    }
    return false;
}

// The item runs as the logged-on user unless it asks for the installer's own context.
template <typename Work>
void ForItem(const TaskItem& item, Work work) {
    // 0 and 2 are the values that run as the logged-on user; with any other the work keeps the
    // installer's own context.
    if (Globals.ImpersonationInstall && (item.NADOWHERE == 0 || item.NADOWHERE == 2)) {
        LogStep(" - Starting Impersonation");
        BeginImpersonation();
    }
    work();
    // Asks for the actual state instead of repeating the test above, so nothing is ended when no
    // impersonation is in force.
    if (Globals.ImpersonationInstall && Impersonation.Impersonating) {
        LogStep(" - Ending Impersonation");
        EndImpersonation();
    }
}

// Parses the item's text as type; a failure is logged with the item's number.
bool ReadItem(TaskItem& item, const std::string& type, const std::string& failure, std::size_t number) {
    LogStep(" - Reading " + type + " Task info");
    // Cleared before parsing, so an item whose text can't be read does not keep an earlier true.
    item.Done = false;
    // The parsed values land in globals: TaskDefinition for CREATE, TaskRunParameters for DELETE
    // and RUN.
    if (ProcessTaskItemText(item.Text, type, ":")) return true;
    LogStep(" - ERROR: Reading " + type + failure + " (TaskSchedulerBlock:" + std::to_string(number) + ")");
    return false;
}

// Must run inside ForItem, because the record notes whether impersonation was on when the task was
// made.
void CreateTask(TaskItem& item, std::size_t number) {
    if (!ReadItem(item, "CREATE", " Task info", number)) return;
    const std::string name = TaskDefinition.TASKNAME;
    LogStep(" - Creating Task (Name: " + name + ")");
    const std::int16_t result = CreateScheduledTask(TaskDefinition);
    // Only this result means that nothing was made. Any other is recorded, with "\" as the folder
    // when none was given, so a partly created task can be rolled back although its Done stays
    // false.
    if (result == kTaskNotCreated) {
        LogStep(" - ERROR: Creating Task (Name: " + name + ").  Task not created.");
        return;
    }
    // Recorded before anything else can fail, so a rollback finds it.
    InstallRecords.CreatedTasks.push_back(
        {Impersonation.Impersonating, name, TaskDefinition.TASKFOLDER.empty() ? "\\" : TaskDefinition.TASKFOLDER});
    if (result == kTaskCreated) {
        LogStep(" - Success Creating Task (Name: " + name + ")");
        item.Done = true;
    } else {
        LogStep(" - ERROR: (Partial) Creating Task (Name: " + name +
                ").  The task was seemingly created, but may not be as expected - one or more settings used did not "
                "work correctly. If you are the developer, please double-check the format of all of your settings as "
                "there is likely a mistake.");
    }
}

void DeleteTask(TaskItem& item, std::size_t number) {
    if (!ReadItem(item, "DELETE", " Task info", number)) return;
    // Copied from the shared global, so the log lines after the call name the task that was read.
    const TaskRunValues task = TaskRunParameters;
    LogStep(" - Deleting Task (Name: " + task.Name + ")");
    if (DeleteScheduledTask(task.Name, task.Folder, task.NoStop)) {
        item.Done = true;
        LogStep(" - Success Deleting Task (Name: " + task.Name + ")");
    } else {
        LogStep(" - ERROR: Deleting Task (Name: " + task.Name +
                "). The task was either not found or could not be deleted.");
    }
}

void RunTask(TaskItem& item, std::size_t number) {
    if (!ReadItem(item, "RUN", " Task", number)) return;
    TaskRunValues task = TaskRunParameters;
    LogStep(" - Running Task (Name: " + task.Name + ")");
    if (RunScheduledTask(task.Name, task.Folder, task.ExeParams, task.SessionId, task.ExtraFlags, task.UserAccount)) {
        item.Done = true;
        LogStep(" - Success Running Task (Name: " + task.Name + ")");
    } else {
        LogStep(" - ERROR: Running Task (Name: " + task.Name +
                "). The task was either not found or else could not be run right now.");
    }
}

}  // namespace

void ProcessScheduledTasks() {
    // Emptied even when there are no items, so the records hold only what this pass creates.
    // Calling it again would lose the earlier ones.
    InstallRecords.CreatedTasks.clear();
    LogStep(" - BEGIN Processing Task Scheduler CREATE/DELETE Tasks");
    if (!Setup.TaskItems.empty() && SchedulerAnswers()) {
        // Uses the same tests as the loop below; a change to one must go into the other, or the
        // logged total no longer fits.
        const auto count = std::count_if(Setup.TaskItems.begin(), Setup.TaskItems.end(), [](const TaskItem& item) {
            return !SkippedForAudience(item) && (IsCreate(item) || IsDelete(item));
        });
        LogStep(" - Total number of tasks to process: " + std::to_string(count));
        for (std::size_t i = 0; i < Setup.TaskItems.size(); ++i) {
            TaskItem& item = Setup.TaskItems[i];
            if (SkippedForAudience(item)) continue;
            // The number is the place in the whole list, skipped items included: if the first two
            // are skipped, an error in the next one is logged as TaskSchedulerBlock:3.
            if (IsCreate(item)) ForItem(item, [&] { CreateTask(item, i + 1); });
            if (IsDelete(item)) ForItem(item, [&] { DeleteTask(item, i + 1); });
        }
    }
    LogStep(" - END Processing Task Scheduler CREATE/DELETE Tasks");
    LogBlankLine();
}

// Leaves CreatedTasks as it is, since running a task adds nothing for a rollback to remove.
void RunScheduledTasks() {
    LogStep(" - BEGIN Processing Task Scheduler RUN Tasks");
    if (!Setup.TaskItems.empty() && SchedulerAnswers()) {
        const auto count = std::count_if(Setup.TaskItems.begin(), Setup.TaskItems.end(),
                                         [](const TaskItem& item) { return !SkippedForAudience(item) && IsRun(item); });
        LogStep(" - Total number of tasks to process: " + std::to_string(count));
        for (std::size_t i = 0; i < Setup.TaskItems.size(); ++i) {
            TaskItem& item = Setup.TaskItems[i];
            if (!SkippedForAudience(item) && IsRun(item)) ForItem(item, [&] { RunTask(item, i + 1); });
        }
    }
    LogStep(" - END Processing Task Scheduler RUN Tasks");
    LogBlankLine();
}

}  // namespace installer
