/*
 * Carries out the definition file's scheduled task items in three passes over one list. Creating
 * comes before running and running before deleting, so one uninstall can make a task, start it and
 * clear it away, whatever the order of the items. For each item the text is parsed into shared
 * installer structures, from which the scheduler call takes its values.
 */
#include "uninstaller/removal/UninstallTasks.h"

#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ScheduledTasks.h"
#include "installer/common/TaskItemText.h"
#include "installer/common/TaskPassword.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {

// An administrators' item is skipped outside the admin group and a non-administrators' item inside
// it; other audiences are never skipped.
bool SkippedForAudience(const TaskItem& item) {
    return (item.AppliesTo == TaskAudience::Administrators && !State.InAdminGroup) ||
           (item.AppliesTo == TaskAudience::NonAdministrators && State.InAdminGroup);
}

// A task that fails never stops the removal, which logs no task step: the results go.
void CreateTask(const TaskItem& item) {
    // An item whose text cannot be processed ends here, so the shared TaskDefinition is not used
    // for it.
    if (!installer::ProcessTaskItemText(item.Text, "CREATE", ":")) return;
    // Set after the parsing, which fills the same structure; without a password the field stays as
    // parsed.
    if (const auto password = installer::OpenTaskItemPassword(item.Text)) installer::TaskDefinition.PW = *password;
    (void)installer::CreateScheduledTask(installer::TaskDefinition);
}

void RunTask(const TaskItem& item) {
    if (!installer::ProcessTaskItemText(item.Text, "RUN", ":")) return;
    installer::TaskRunValues& task = installer::TaskRunParameters;
    (void)installer::RunScheduledTask(task.Name, task.Folder, task.ExeParams, task.SessionId, task.ExtraFlags,
                                      task.UserAccount);
}

void DeleteTask(const TaskItem& item) {
    if (!installer::ProcessTaskItemText(item.Text, "DELETE", ":")) return;
    const installer::TaskRunValues& task = installer::TaskRunParameters;
    (void)installer::DeleteScheduledTask(task.Name, task.Folder, task.NoStop);
}

void Pass(const char* kind, void (*work)(const TaskItem&)) {
    for (const TaskItem& item : Definition.Tasks) {
        // Only the item's kind is put in capitals, so the kind passed in must be in capitals
        // already.
        if (installer::UCase(item.Kind) != kind || SkippedForAudience(item)) continue;
        // ImpersonateUser stands last so that it runs only when the other conditions hold; asUser
        // is then true only for an impersonation begun here, the only one reverted below.
        const bool asUser = State.ActForUser && item.NaDoWhere != TaskAudience::Administrators &&
                            !installer::Impersonation.Impersonating && installer::ImpersonateUser();
        work(item);
        if (asUser) installer::RevertImpersonation();
    }
}

}  // namespace

void ProcessUninstallTasks() {
    if (Definition.Tasks.empty() || installer::OsInfo.OsMajorVersion < 6 || !installer::TaskSchedulerAvailable())
        return;
    Pass("UNINSTALLCREATE", CreateTask);
    Pass("UNINSTALLRUN", RunTask);
    Pass("UNINSTALLDELETE", DeleteTask);
}

}  // namespace uninstaller
