// The rollback's step for the scheduled tasks the run created.
#include "installer/common/Impersonation.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/ScheduledTasks.h"
#include "installer/run/RollbackSteps.h"

namespace installer {

void RollBackCreatedTasks() {
    auto& tasks = InstallRecords.CreatedTasks;
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        // A task made as the logged-on user is his to delete.
        const bool asUser = it->AsLoggedOnUser && !Impersonation.Impersonating && ImpersonateUser();
        (void)DeleteScheduledTask(it->Name, it->Folder, false);  // the rollback goes on with what it can undo
        if (asUser) RevertImpersonation();
    }
    tasks.clear();
}

}  // namespace installer
