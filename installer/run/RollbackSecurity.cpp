// The rollback's security steps: the permission changes the run made, put back from
// the backups it took (the last change first, as the user where the backup was his),
// and every account right it changed, changed back, those the uninstall keeps too.
#include <string>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/LsaPrivileges.h"
#include "installer/common/VbText.h"
#include "installer/run/AclHelperRun.h"
#include "installer/run/RollbackSteps.h"

namespace installer {

void RollBackPermissions() {
    auto& records = InstallRecords.PermissionRecords;
    const bool helper = FileExists(AclHelperPath());
    int number = 0;
    for (auto it = records.rbegin(); helper && it != records.rend(); ++it) {
        if (!it->Restore) continue;
        std::string arguments = it->Text;
        const bool asUser = StartsWith(UCase(arguments), "<IMP>");
        if (asUser) {
            arguments.erase(0, 5);
            if (!AclUserKnown()) continue;
        }
        RunAclHelper(arguments, arguments, ++number, asUser, "");
        FileHasAccessDenied(AclOutputFile(number));
    }
    records.clear();
}

void RollBackAccountRights() {
    auto& changes = InstallRecords.RightChanges;
    if (changes.empty()) return;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) SetAccountRight(!it->Added, it->Account, it->Right);
    changes.clear();
    RefreshSecurityPolicy(false, true);
    RefreshSecurityPolicy(true, true);
}

}  // namespace installer
