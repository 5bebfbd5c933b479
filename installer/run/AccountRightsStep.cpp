#include "installer/run/AccountRightsStep.h"

#include <string>

#include "installer/common/AccountHasRight.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LsaPrivileges.h"
#include "installer/common/VbText.h"
#include "installer/run/WellKnownAccounts.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

// The account as the log shows it.
std::string DisplayName(const AccountRightItem& item, const std::string& account) {
    if (!IsCurrentUserWord(item.Account)) return item.Account;
    const bool loggedOn = Globals.ImpersonationInstall && !Trim(Impersonation.LoggedOnUser).empty();
    return (loggedOn ? "Current User (Logged-On User: " : "Current User (") + account + ")";
}

// True when the right was changed.
bool ApplyRightItem(const AccountRightItem& item) {
    const std::string right = NormalizeRightName(item.Right);
    std::string account = ItemAccount(item.Account);
    const char* verb = item.Add ? "Add" : "Remove";
    LogStep(std::string(" - ModifyRights: ") + verb + " right " + right + " for " + DisplayName(item, account));
    const std::int16_t held = AccountHasRight(account, right);
    if (held == kRightHeld && item.Add) {
        LogStep(" - User/group already has right.  No modifications made.");
        return false;
    }
    if (held == kRightNotHeld && !item.Add) {
        LogStep(" - User/group already does not have this right.  No modifications made.");
        return false;
    }
    if (held == kRightUnknown) {
        LogStep(
            " - ERROR: An error occurred checking to see what users/groups have this right, therefore for the "
            "protection of the user/group, the modification will not be made.");
        return false;
    }
    const char* noun = item.Add ? "adding" : "removing";
    if (!SetAccountRight(item.Add, account, right)) {
        LogStep(std::string(" - ERROR: Failure ") + noun + " right");
        return false;
    }
    // Recorded before anything else can fail, so a rollback finds it.
    InstallRecords.RightChanges.push_back({account, right, item.Add, item.NoUninstall});
    LogStep(std::string(" - Success ") + noun + " right");
    return true;
}

}  // namespace

void ProcessAccountRights() {
    LogStep(" - BEGIN ModifyRights (Privileges) Processing");
    if (OsInfo.OsMajorVersion < 5) {
        LogStep(
            " - ERROR: ModifyRights (Privileges) processing requires Windows 2000 or greater.  All processing "
            "skipped.");
    } else {
        bool changed = false;
        for (const AccountRightItem& item : Setup.AccountRights) changed = ApplyRightItem(item) || changed;
        if (changed) {
            LogStep(" - At least one success, so refreshing policy for both the computer and the user");
            RefreshSecurityPolicy(true, true);
            RefreshSecurityPolicy(false, true);
        }
    }
    LogStep(" - END ModifyRights (Privileges) Processing");
    LogBlankLine();
}

}  // namespace installer
