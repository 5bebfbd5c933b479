#include "uninstaller/removal/AccountRights.h"

#include "installer/common/LsaPrivileges.h"
#include "uninstaller/definition/UninstallDefinition.h"

namespace uninstaller {

void RestoreAccountRights() {
    if (Definition.Rights.empty()) return;
    for (const RightItem& item : Definition.Rights) {
        // A line that names neither change is not guessed at.
        if (item.Change == RightChange::Unknown) continue;
        installer::SetAccountRight(item.Change == RightChange::Add, item.Account, item.Right);
    }
    installer::RefreshSecurityPolicy(false, true);
    installer::RefreshSecurityPolicy(true, true);
}

}  // namespace uninstaller
