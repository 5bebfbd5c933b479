// The install run's account-rights step: what it changes, logs and records for the uninstall.
#include "installer/run/AccountRightsStep.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "InstallRunFixture.h"
#include "StepLog.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/run/UninstallDataFile.h"
#include "win32/Lsa.h"

namespace {

using installer::AccountRightItem;
using installer::InstallRecords;
using runtest::Holds;

// The texts are compared as whole lines, leading " - " included. kBegin and kEnd frame the step's
// log even when it does nothing in between.
const std::string kBegin = " - BEGIN ModifyRights (Privileges) Processing";
const std::string kEnd = " - END ModifyRights (Privileges) Processing";
const std::string kRefresh = " - At least one success, so refreshing policy for both the computer and the user";

// Looks for the exact pair of SID and right name. The comparison is case-sensitive, so an item
// written as "seservicelogonright" passes only if the step hands the LSA the proper spelling,
// SeServiceLogonRight.
bool Assigned(const std::string& sid, const std::string& right) {
    const auto all = win32::AccountRightAssignments();
    return std::find(all.begin(), all.end(), std::pair{sid, right}) != all.end();
}

class AccountRightsStepTest : public runtest::InstallRunFixture {
protected:
    // ProcessUser is the name the step works with, while the SID comes from the simulated profile.
    // Both have to mean the same account, or the checks through userSid_ would look at the wrong
    // holder.
    AccountRightsStepTest() {
        installer::Impersonation.ProcessUser = "PC\\User";
        userSid_ = win32::GetSystemProfile().processUser.sid;
    }

    // Replaces the item list, runs the step between opening and closing the log, and returns the
    // logged texts. The log is closed before it is read back, so the lines are complete. Rights
    // changed by an earlier call stay changed, so a test can call this twice and build on the
    // first result.
    std::vector<std::string> Run(const std::vector<AccountRightItem>& items) {
        installer::Setup.AccountRights = items;
        installer::OpenInstallLog({"Velquin", runtest::kSetup, runtest::kProgram});
        installer::ProcessAccountRights();
        installer::CloseLogFile();
        return runtest::StepTexts(Log());
    }

    std::string userSid_;
};

// One item each: the lines it logs after its announcement, what the LSA then holds and
// what the uninstall is to undo.
struct ItemCase {
    const char* name;
    AccountRightItem item;
    const char* announced;
    const char* outcome;
    const char* sid;  // "" for the process user
    const char* right;
    bool heldAfter;
    const char* undoLine;  // "" when nothing is recorded
};

// Joins the fixture with the table, so that each ItemCase runs as a test of its own with a fresh
// fixture.
class RightItemTest : public AccountRightsStepTest, public ::testing::WithParamInterface<ItemCase> {};

// Checks one item from four sides: the log, the return to kEnd, the LSA's assignments and the
// uninstall data. A case therefore fails if the step reports success without making the change, or
// makes it without recording the undo.
TEST_P(RightItemTest, LogsChangesAndRecordsTheUndo) {
    const ItemCase& c = GetParam();
    const std::vector<std::string> log = Run({c.item});
    // Four lines are the least a processed item gives: begin, announcement, outcome and end. The
    // assertion stops the test before the indexes below could run past the end.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], kBegin);
    EXPECT_EQ(log[1], c.announced);
    EXPECT_EQ(log[2], c.outcome);
    EXPECT_EQ(log.back(), kEnd);
    // An empty sid stands for the process user. In the unknown-account case this also shows that
    // the right did not land on the process user instead.
    EXPECT_EQ(Assigned(*c.sid ? c.sid : userSid_, c.right), c.heldAfter);
    const std::string file = installer::UninstallFileText();
    if (*c.undoLine) {
        EXPECT_TRUE(Holds(file, std::string(c.undoLine) + "\r\n")) << file;
    } else {
        // Searches for the bare prefix rather than a full line, so a record with a wrong account
        // or right is caught as well.
        EXPECT_FALSE(Holds(file, "MODIFYRIGHTS:")) << file;
    }
}

// The undo line names the opposite action: an added right is recorded with REMOVE, a removed one
// with ADD. It also carries the resolved account name, so "users" in the item becomes
// BUILTIN\Users in the record, while the log keeps the item's own spelling. Cases with an empty
// undo line are those where nothing changed or where the item's last flag turns the uninstall
// record off.
INSTANTIATE_TEST_SUITE_P(
    Table, RightItemTest,
    ::testing::Values(
        ItemCase{"AddToAUser",
                 {"PC\\User", true, "seservicelogonright", false},
                 " - ModifyRights: Add right SeServiceLogonRight for PC\\User",
                 " - Success adding right",
                 "",
                 "SeServiceLogonRight",
                 true,
                 "MODIFYRIGHTS:PC\\User<TYPE>REMOVE<RIGHT>SeServiceLogonRight"},
        ItemCase{"RemoveFromAWellKnownGroup",
                 {"users", false, "SeShutdownPrivilege", false},
                 " - ModifyRights: Remove right SeShutdownPrivilege for users",
                 " - Success removing right",
                 "S-1-5-32-545",
                 "SeShutdownPrivilege",
                 false,
                 "MODIFYRIGHTS:BUILTIN\\Users<TYPE>ADD<RIGHT>SeShutdownPrivilege"},
        ItemCase{"AlreadyHeld",
                 {"Administrators", true, "SeBackupPrivilege", false},
                 " - ModifyRights: Add right SeBackupPrivilege for Administrators",
                 " - User/group already has right.  No modifications made.",
                 "S-1-5-32-544",
                 "SeBackupPrivilege",
                 true,
                 ""},
        ItemCase{"AlreadyAbsent",
                 {"Everyone", false, "SeBackupPrivilege", false},
                 " - ModifyRights: Remove right SeBackupPrivilege for Everyone",
                 " - User/group already does not have this right.  No modifications made.",
                 "S-1-1-0",
                 "SeBackupPrivilege",
                 false,
                 ""},
        ItemCase{"UnknownAccountIsLeftAlone",
                 {"Nobody", true, "SeServiceLogonRight", false},
                 " - ModifyRights: Add right SeServiceLogonRight for Nobody",
                 " - ERROR: An error occurred checking to see what users/groups have this right, therefore for "
                 "the protection of the user/group, the modification will not be made.",
                 "",
                 "SeServiceLogonRight",
                 false,
                 ""},
        ItemCase{"NoUninstallChangesButRecordsNothing",
                 {"Everyone", true, "SeBatchLogonRight", true},
                 " - ModifyRights: Add right SeBatchLogonRight for Everyone",
                 " - Success adding right",
                 "S-1-1-0",
                 "SeBatchLogonRight",
                 true,
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "Current User" is resolved when the step runs: to LoggedOnUser in an impersonation install,
// otherwise to ProcessUser. The keyword is matched without regard to case.
TEST_F(AccountRightsStepTest, CurrentUserIsTheLoggedOnUserInAnImpersonationInstall) {
    installer::Impersonation.ProcessUser = "PC\\Admin";
    // The blanks around the name must be trimmed, as the log line expected below shows "PC\User"
    // without them.
    installer::Impersonation.LoggedOnUser = " PC\\User ";
    installer::Globals.ImpersonationInstall = true;
    const auto log = Run({{"Current User", true, "SeServiceLogonRight", false}});
    EXPECT_EQ(log[1], " - ModifyRights: Add right SeServiceLogonRight for Current User (Logged-On User: PC\\User)");
    EXPECT_TRUE(Assigned(userSid_, "SeServiceLogonRight"));

    // The second half relies on the first: the right just added is now removed through the other
    // way of resolving the name, so both must reach the same SID.
    installer::Globals.ImpersonationInstall = false;
    installer::Impersonation.ProcessUser = "PC\\User";
    EXPECT_EQ(Run({{"CURRENT USER", false, "SeServiceLogonRight", false}})[1],
              " - ModifyRights: Remove right SeServiceLogonRight for Current User (PC\\User)");
    EXPECT_FALSE(Assigned(userSid_, "SeServiceLogonRight"));
}

// A failed LSA call must leave no trace beyond the error line. A recorded change would make a
// rollback or uninstall undo something that was not done.
TEST_F(AccountRightsStepTest, ARefusedChangeIsLoggedAndNotRecorded) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["LsaAddAccountRights"] = 0xC0000022; });
    const auto log = Run({{"PC\\User", true, "SeServiceLogonRight", false}});
    EXPECT_EQ(log[2], " - ERROR: Failure adding right");
    EXPECT_TRUE(InstallRecords.RightChanges.empty());
    EXPECT_TRUE(win32::PolicyRefreshes().empty());
}

// Of the three items, the second is already held and changes nothing, so two changes are expected
// and index 1 is the Everyone item. Two successes still give a single refresh line.
TEST_F(AccountRightsStepTest, ThePolicyIsRefreshedOnceForTheUserThenTheComputerAfterAnySuccess) {
    const auto log = Run({{"PC\\User", true, "SeServiceLogonRight", false},
                          {"Administrators", true, "SeBackupPrivilege", false},
                          {"Everyone", true, "SeBatchLogonRight", true}});
    EXPECT_EQ(std::count(log.begin(), log.end(), kRefresh), 1);
    // The refresh comes after the last item and directly before the end line, so it covers all the
    // changes made.
    EXPECT_EQ(log[log.size() - 2], kRefresh);
    const auto refreshes = win32::PolicyRefreshes();
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_FALSE(refreshes[0].machine);
    EXPECT_TRUE(refreshes[1].machine);
    EXPECT_TRUE(refreshes[0].forced && refreshes[1].forced);
    // Every change is kept for a rollback, the one not to undo at uninstall too.
    ASSERT_EQ(InstallRecords.RightChanges.size(), 2u);
    EXPECT_TRUE(InstallRecords.RightChanges[1].NoUninstall);
}

// An item that finds its right already held counts as no success, so the policy is left as it is.
TEST_F(AccountRightsStepTest, NothingChangedMeansNoRefresh) {
    const auto log = Run({{"Administrators", true, "SeBackupPrivilege", false}});
    EXPECT_EQ(std::count(log.begin(), log.end(), kRefresh), 0);
    EXPECT_TRUE(win32::PolicyRefreshes().empty());
}

TEST_F(AccountRightsStepTest, BeforeWindows2000NothingIsDoneOrRecorded) {
    installer::OsInfo.OsMajorVersion = 4;
    const auto log = Run({{"PC\\User", true, "SeServiceLogonRight", false}});
    // The whole log is compared, which proves that the item is not even announced when the version
    // test stops the step.
    EXPECT_EQ(log, (std::vector<std::string>{kBegin,
                                             " - ERROR: ModifyRights (Privileges) processing requires Windows 2000 "
                                             "or greater.  All processing skipped.",
                                             kEnd}));
    EXPECT_FALSE(Assigned(userSid_, "SeServiceLogonRight"));
    EXPECT_TRUE(InstallRecords.RightChanges.empty());
}

}  // namespace
