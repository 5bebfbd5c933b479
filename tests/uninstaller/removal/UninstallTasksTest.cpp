// The uninstall definition file's task items: three passes, audience, the user's context.
#include "uninstaller/removal/UninstallTasks.h"

#include <gtest/gtest.h>

#include "RemovalFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/common/TaskPassword.h"
#include "win32/Security.h"
#include "win32/TaskScheduler.h"

namespace {

using namespace removaltest;
using uninstaller::TaskAudience;

// Each case adds task items to the shared Definition, sets who the uninstaller is and for whom it
// acts, calls ProcessUninstallTasks once and then asks the test machine's task scheduler what is
// there. The items are handled in three passes, creating, running and deleting, so their order in
// the list does not matter between kinds. An item's audience decides whether it is done at all,
// and a second audience in whose name.
class UninstallTasksTest : public RemovalFixture {
protected:
    // Starts from an empty list and as an administrator; a case that needs an ordinary user
    // changes State before it processes the items.
    UninstallTasksTest() {
        Definition.Tasks.clear();
        State.InAdminGroup = true;
    }
    // Done here and not at the end of a case, so that the token is given up even when an assertion
    // ends the case early.
    ~UninstallTasksTest() override { installer::CloseUserToken(); }

    static void Add(const std::string& kind, const std::string& lines, TaskAudience appliesTo = TaskAudience::Everyone,
                    TaskAudience doWhere = TaskAudience::Everyone) {
        // The text of an item begins with a line break, before its first "Name:value" line.
        Definition.Tasks.push_back({kind, "\r\n" + lines, appliesTo, doWhere});
    }
    // Hides the fixture's Exists, which looks for files: in these cases the name asks for a task.
    static bool Exists(const std::string& name, const std::string& folder = "\\") {
        return win32::GetTask(folder, name).has_value();
    }
};

// The deletion is listed first and the creation after it. In list order the deletion would find
// nothing and Cleanup would remain; by passes it is created, run and gone.
TEST_F(UninstallTasksTest, CreatesThenRunsThenDeletesWhateverTheFileOrder) {
    Add("UNINSTALLDELETE", "TaskName:Cleanup\r\nTaskFolder:\\Fenlo");
    Add("UNINSTALLRUN", "TaskName:Cleanup\r\nTaskFolder:\\Fenlo");
    Add("UNINSTALLRUN", "TaskName:Report");
    // The kind in lower case must count like the others.
    Add("uninstallcreate", "TaskName:Cleanup\r\nTaskFolder:\\Fenlo\r\nActionExe:C:\\Tools\\none.exe");
    Add("UNINSTALLCREATE", "TaskName:Report\r\nActionType:7\r\nActionShowMsgText:Bye");
    uninstaller::ProcessUninstallTasks();
    EXPECT_FALSE(Exists("Cleanup", "\\Fenlo")) << "created, run, deleted";
    // The folder came with the task and goes once its last task is deleted.
    EXPECT_FALSE(win32::TaskFolderExists("\\Fenlo"));
    ASSERT_TRUE(Exists("Report"));
    // One run shows that the running pass found the task already created, although its item stands
    // before the creating one.
    EXPECT_EQ(win32::GetTask("\\", "Report")->runCount, 1);
}

// Audience 1 administrators only, 2 everybody else.
struct AudienceCase {
    const char* name;
    bool inAdminGroup;
    TaskAudience appliesTo;
    bool created;
};

class TaskAudienceTest : public UninstallTasksTest, public ::testing::WithParamInterface<AudienceCase> {};

// Replaces the administrator set by the constructor, then lets a single creating item show whether
// it was done.
TEST_P(TaskAudienceTest, AnItemIsDoneOnlyForItsAudience) {
    State.InAdminGroup = GetParam().inAdminGroup;
    Add("UNINSTALLCREATE", "TaskName:Job", GetParam().appliesTo);
    uninstaller::ProcessUninstallTasks();
    EXPECT_EQ(Exists("Job"), GetParam().created);
}

// An item for everyone is done for an administrator; the other rows pair each restricted audience
// with a member and with an outsider, who must get no task.
INSTANTIATE_TEST_SUITE_P(Table, TaskAudienceTest,
                         ::testing::Values(AudienceCase{"EveryoneAdmin", true, TaskAudience::Everyone, true},
                                           AudienceCase{"AdminsAsAdmin", true, TaskAudience::Administrators, true},
                                           AudienceCase{"AdminsAsUser", false, TaskAudience::Administrators, false},
                                           AudienceCase{"UsersAsAdmin", true, TaskAudience::NonAdministrators, false},
                                           AudienceCase{"UsersAsUser", false, TaskAudience::NonAdministrators, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallTasksTest, TasksAreOnlyHandledFromWindowsSixOn) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.version = win32::OsVersion{5, 1, 2600, 2}; });
    // The Windows version was read when the fixture was built, so the changed profile counts only
    // after it is read again.
    Restart();
    Add("UNINSTALLCREATE", "TaskName:Job");
    uninstaller::ProcessUninstallTasks();
    EXPECT_FALSE(Exists("Job"));
}

TEST_F(UninstallTasksTest, ActingForTheUserCreatesAsHimUnlessTheItemIsTheAdministrators) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    // The token goes straight into the shared state the task code uses; the destructor closes it.
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &installer::Impersonation.UserToken));
    State.ActForUser = true;
    // Both items apply to everyone and differ only in the second audience: this one is created as
    // the logged-on user, the next under the uninstaller's own account.
    Add("UNINSTALLCREATE", "TaskName:Hers", TaskAudience::Everyone, TaskAudience::NonAdministrators);
    Add("UNINSTALLCREATE", "TaskName:Machine", TaskAudience::Everyone, TaskAudience::Administrators);
    uninstaller::ProcessUninstallTasks();
    EXPECT_EQ(win32::GetTask("\\", "Hers")->user, "PC\\Jane");
    EXPECT_NE(win32::GetTask("\\", "Machine")->user, "PC\\Jane");
    // The user's identity must be dropped again, or later steps would run with it.
    EXPECT_FALSE(installer::Impersonation.Impersonating);
}

// The install keeps a task's password sealed in the file; only this machine opens it.
TEST_F(UninstallTasksTest, ASealedPasswordIsOpenedForItsCreateAndABrokenSealFailsIt) {
    // The account the tasks name has to exist on the machine.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.accounts.push_back(win32::Account{"Svc", "PC", "S-1-5-21-9-1005", false, "C:\\Users\\Svc"});
    });
    const auto sealed = installer::ProtectTaskPassword("secret");
    ASSERT_TRUE(sealed);
    const std::string account = "UserId:PC\\Svc\r\nLogonType:TASK_LOGON_PASSWORD\r\n";
    Add("UNINSTALLCREATE", "TaskName:Sealed\r\n" + account + "PWPROTECTED:" + *sealed);
    // Two extra characters before the sealed text spoil it. The item must then fail altogether,
    // not leave a task without its password, while the intact item before it still succeeds.
    Add("UNINSTALLCREATE", "TaskName:Broken\r\n" + account + "PWPROTECTED:00" + *sealed);
    uninstaller::ProcessUninstallTasks();
    ASSERT_TRUE(Exists("Sealed"));
    EXPECT_EQ(win32::GetTask("\\", "Sealed")->user, "PC\\Svc");
    EXPECT_FALSE(Exists("Broken"));
}

}  // namespace
