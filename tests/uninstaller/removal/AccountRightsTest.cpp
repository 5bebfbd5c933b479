// The account rights the install changed, set back by the uninstaller.
#include "uninstaller/removal/AccountRights.h"

#include <algorithm>

#include "RemovalFixture.h"
#include "installer/common/LsaPrivileges.h"
#include "win32/Lsa.h"

namespace {

using namespace removaltest;
using uninstaller::RightChange;

// Runs RestoreAccountRights on lines set in Definition.Rights and reads the result back from the
// simulated account database and the log of policy refreshes. Assigned looks for one exact pair of
// account SID and right, so the tests name accounts in the definition but check them by SID.
bool Assigned(const std::string& sid, const std::string& right) {
    const auto all = win32::AccountRightAssignments();
    return std::find(all.begin(), all.end(), std::pair{sid, right}) != all.end();
}

class AccountRightsTest : public RemovalFixture {};

TEST_F(AccountRightsTest, EachLineIsAppliedThenThePolicyRefreshedForTheComputerAndTheUser) {
    const std::string user = win32::GetSystemProfile().processUser.sid;
    // Granted first, so that the Remove line has something to take away.
    ASSERT_TRUE(installer::SetAccountRight(true, "PC\\User", "SeServiceLogonRight"));
    Definition.Rights = {{"PC\\User", RightChange::Remove, "SeServiceLogonRight"},
                         {"BUILTIN\\Users", RightChange::Add, "SeBackupPrivilege"},
                         {"Everyone", RightChange::Unknown, "SeNetworkLogonRight"}};
    uninstaller::RestoreAccountRights();
    EXPECT_FALSE(Assigned(user, "SeServiceLogonRight"));
    EXPECT_TRUE(Assigned("S-1-5-32-545", "SeBackupPrivilege"));
    EXPECT_TRUE(Assigned("S-1-1-0", "SeNetworkLogonRight")) << "a line naming no change is left alone";
    const auto refreshes = win32::PolicyRefreshes();
    // Stops the test here on a wrong count, because the next lines index both entries. The
    // computer's refresh comes first, then the user's.
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_TRUE(refreshes[0].machine);
    EXPECT_FALSE(refreshes[1].machine);
    EXPECT_TRUE(refreshes[0].forced && refreshes[1].forced);
}

TEST_F(AccountRightsTest, AFailingLineDoesNotStopTheOthers) {
    // The unknown account stands first on purpose: the second line can only take effect if the
    // loop goes on after a failure.
    Definition.Rights = {{"Nobody", RightChange::Add, "SeServiceLogonRight"},
                         {"BUILTIN\\Users", RightChange::Add, "SeBackupPrivilege"}};
    uninstaller::RestoreAccountRights();
    EXPECT_TRUE(Assigned("S-1-5-32-545", "SeBackupPrivilege"));
}

TEST_F(AccountRightsTest, WithoutRightLinesThePolicyIsLeftAlone) {
    uninstaller::RestoreAccountRights();
    EXPECT_TRUE(win32::PolicyRefreshes().empty());
}

}  // namespace
