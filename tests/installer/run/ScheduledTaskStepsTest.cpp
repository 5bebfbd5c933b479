// The install run's task walks: audience, log lines, records of created tasks.
#include "installer/run/ScheduledTaskSteps.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallRecords.h"
#include "installer/run/Rollback.h"
#include "win32/Security.h"
#include "win32/TaskScheduler.h"

namespace {

using runtest::Holds;

// Tests queue items with AddItem, then call ProcessScheduledTasks for the CREATE and DELETE items
// or RunScheduledTasks for the RUN items. Results show up in the simulated scheduler, in the Done
// flag of each item, in the records of created tasks and in the log.
class ScheduledTaskStepsTest : public runtest::InstallRunFixture {
protected:
    ScheduledTaskStepsTest() { installer::OpenInstallLog({"Velquin", "C:\\Logs", ""}); }

    // appliesTo 0 is for everyone, 1 is left out when the installer does not run as administrator,
    // and 2 is left out when it does. doWhere 1 keeps the task out of the logged-on user's
    // context.
    static void AddItem(const std::string& action, const std::string& lines, std::int16_t appliesTo = 0,
                        std::int16_t doWhere = 0) {
        installer::TaskItem item;
        item.Name = action;
        // The item's text begins with a line end, so the first key also stands at the start of a
        // line of its own.
        item.Text = "\r\n" + lines;
        item.APPLIESTO = appliesTo;
        item.NADOWHERE = doWhere;
        installer::Setup.TaskItems.push_back(item);
    }
    std::string LogText() {
        installer::CloseInstallLog();
        return Log();
    }
    // Returns the live list, not a copy, so a later call shows what a rollback has removed.
    static const std::vector<installer::CreatedTask>& Created() { return installer::InstallRecords.CreatedTasks; }
};

TEST_F(ScheduledTaskStepsTest, CreateAndDeleteItemsForTheirAudienceAreLoggedAndRecorded) {
    // The DELETE item below needs a task that exists before the run.
    ASSERT_EQ(win32::RegisterTaskDefinition("\\", "Old", {}, TASK_CREATE, "", "", 3), S_OK);
    // An empty action counts as CREATE, and "delete" and "Create" further down show that case is
    // ignored.
    AddItem("", "TASKNAME:Backup\r\nTASKFOLDER:\\Fenlo\r\nACTIONEXE:C:\\Tools\\b.exe");
    AddItem("DELETE", "TASKNAME:Old");
    // From here three items are passed over: one for another audience, one for the RUN walk and
    // one for the uninstall. That leaves four of the seven, the total expected in the log.
    AddItem("CREATE", "TASKNAME:UserOnly", 2);
    AddItem("RUN", "TASKNAME:Backup");
    AddItem("UNINSTALLCREATE", "TASKNAME:Later");
    AddItem("delete", "TASKNAME:Missing");
    // "maybe" is no valid value for HIDDEN, so reading the item fails and no task is attempted.
    // The log gives its place among all items, starting at 1: TaskSchedulerBlock:7.
    AddItem("Create", "TASKNAME:Bad\r\nHIDDEN:maybe");
    installer::ProcessScheduledTasks();
    EXPECT_TRUE(win32::GetTask("\\Fenlo", "Backup"));
    EXPECT_FALSE(win32::GetTask("\\", "Old"));
    EXPECT_FALSE(win32::GetTask("\\", "UserOnly")) << "an administrator installs";
    EXPECT_FALSE(win32::GetTask("\\", "Later"));
    const auto& items = installer::Setup.TaskItems;
    // The indexes follow the order of the AddItem calls: 0 and 1 succeeded, 5 is the missing task
    // and 6 the unreadable one.
    EXPECT_TRUE(items[0].Done);
    EXPECT_TRUE(items[1].Done);
    EXPECT_FALSE(items[5].Done);
    EXPECT_FALSE(items[6].Done);
    // Only the created task is recorded; deleting Old leaves no record.
    ASSERT_EQ(Created().size(), 1u);
    EXPECT_EQ(Created()[0].Name, "Backup");
    EXPECT_EQ(Created()[0].Folder, "\\Fenlo");
    EXPECT_FALSE(Created()[0].AsLoggedOnUser);
    const std::string log = LogText();
    for (const char* line :
         {" - BEGIN Processing Task Scheduler CREATE/DELETE Tasks", " - Total number of tasks to process: 4",
          " - Reading CREATE Task info", " - Creating Task (Name: Backup)", " - Success Creating Task (Name: Backup)",
          " - Reading DELETE Task info", " - Success Deleting Task (Name: Old)",
          " - ERROR: Deleting Task (Name: Missing). The task was either not found or could not be "
          "deleted.",
          " - ERROR: Reading CREATE Task info (TaskSchedulerBlock:7)",
          " - END Processing Task Scheduler CREATE/DELETE Tasks"})
        EXPECT_TRUE(Holds(log, line)) << line << "\n" << log;
    EXPECT_FALSE(Holds(log, "Impersonation")) << log;
}

TEST_F(ScheduledTaskStepsTest, APartlyCreatedTaskIsRecordedButNotDone) {
    AddItem("CREATE", "TASKNAME:Partial");
    // Setting one property of the new task fails, which leaves the task created but incomplete.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["TaskProperty:Settings.Hidden"] = 5; });
    installer::ProcessScheduledTasks();
    EXPECT_FALSE(installer::Setup.TaskItems[0].Done);
    // The record is kept in spite of the error because the rollback works from these records and
    // would otherwise leave the partial task behind. Without a TASKFOLDER the root folder is
    // recorded.
    ASSERT_EQ(Created().size(), 1u);
    EXPECT_EQ(Created()[0].Folder, "\\");
    EXPECT_TRUE(Holds(LogText(), " - ERROR: (Partial) Creating Task (Name: Partial)."));
}

TEST_F(ScheduledTaskStepsTest, ARollbackDeletesTheTasksTheRunCreatedAndNoOthers) {
    // This task was there before the run and has no record, so the rollback has to leave it alone.
    ASSERT_EQ(win32::RegisterTaskDefinition("\\", "Theirs", {}, TASK_CREATE, "", "", 3), S_OK);
    AddItem("CREATE", "TASKNAME:Backup\r\nTASKFOLDER:\\Fenlo");
    AddItem("CREATE", "TASKNAME:Report");
    installer::ProcessScheduledTasks();
    ASSERT_EQ(Created().size(), 2u);
    installer::RollbackInstall();
    EXPECT_FALSE(win32::GetTask("\\Fenlo", "Backup"));
    // The folder came with the Backup task and has to go too once that task is deleted.
    EXPECT_FALSE(win32::TaskFolderExists("\\Fenlo"));
    EXPECT_FALSE(win32::GetTask("\\", "Report"));
    EXPECT_TRUE(win32::GetTask("\\", "Theirs"));
    // The records are emptied with the tasks, so nothing is left for a second rollback to delete.
    EXPECT_TRUE(Created().empty());
}

// Before Windows 6 there is no Task Scheduler 2.0; from 6 on its service must answer.
struct AvailabilityCase {
    const char* name;
    DWORD major, minor;
    // Makes creating the scheduler's service object fail on a system that should have it.
    bool serviceFails;
    const char* line;
};

class TaskAvailabilityTest : public ScheduledTaskStepsTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(TaskAvailabilityTest, NothingIsDoneAndTheReasonLogged) {
    const AvailabilityCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.version = win32::OsVersion{c.major, c.minor, 2600, 2};
        if (c.serviceFails) p.failingCalls["Schedule.Service"] = 5;
    });
    Reload();
    AddItem("CREATE", "TASKNAME:Backup");
    AddItem("RUN", "TASKNAME:Backup");
    installer::ProcessScheduledTasks();
    // Both walks are called, since each checks availability for itself; the RUN walk still logs
    // its END line after giving up.
    installer::RunScheduledTasks();
    EXPECT_TRUE(Created().empty());
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, c.line)) << log;
    // The availability check comes before the items are counted, so no total may appear.
    EXPECT_FALSE(Holds(log, "Total number")) << log;
    EXPECT_TRUE(Holds(log, " - END Processing Task Scheduler RUN Tasks")) << log;
}

// 5.1 is below 6 and gets the plain "not available" line; 6.1 should have the service, so its
// absence is logged as an error.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskAvailabilityTest,
    ::testing::Values(AvailabilityCase{"WindowsXp", 5, 1, false,
                                       " - Task Scheduler 2.0 service is not available on your OS."},
                      AvailabilityCase{"Windows7WithoutService", 6, 1, true,
                                       " - ERROR: Task scheduler service expected on your OS, but is either not "
                                       "running or not available."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledTaskStepsTest, RunItemsRunTheirTaskAndLogTheOutcome) {
    ASSERT_EQ(win32::RegisterTaskDefinition("\\", "Sync", {}, TASK_CREATE, "", "", 3), S_OK);
    AddItem("RUN", "TASKNAME:Sync\r\nEXEPARAMS:-now");
    AddItem("RUN", "TASKNAME:Missing");
    // Meant for administrators; with RunningAsAdmin set to false below it is not counted, which
    // gives the total of 2 although three items are queued.
    AddItem("RUN", "TASKNAME:AdminsOnly", 1);
    installer::StartChecks.RunningAsAdmin = false;
    installer::RunScheduledTasks();
    EXPECT_EQ(win32::GetTask("\\", "Sync")->runCount, 1);
    // EXEPARAMS is handed over with this one start of the task.
    EXPECT_EQ(win32::GetTask("\\", "Sync")->lastRunParameters, "-now");
    EXPECT_TRUE(installer::Setup.TaskItems[0].Done);
    EXPECT_FALSE(installer::Setup.TaskItems[1].Done);
    const std::string log = LogText();
    for (const char* line : {" - Total number of tasks to process: 2", " - Running Task (Name: Sync)",
                             " - Success Running Task (Name: Sync)",
                             " - ERROR: Running Task (Name: Missing). The task was either not found or else could "
                             "not be run right now."})
        EXPECT_TRUE(Holds(log, line)) << line << "\n" << log;
}

// An administrator installing for the logged-on user creates the user's tasks as him.
TEST_F(ScheduledTaskStepsTest, ImpersonationFollowsTheItemsContext) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    installer::Globals.ImpersonationInstall = true;
    // The user has to be set in the profile before this call can give a token. The token is a
    // handle that must be closed, which CloseUserToken does after the walk.
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &installer::Impersonation.UserToken));
    AddItem("CREATE", "TASKNAME:Mine");
    // The only difference from the item above is doWhere 1, and it alone keeps this task from
    // being created as Jane.
    AddItem("CREATE", "TASKNAME:Machine", 0, 1);
    installer::ProcessScheduledTasks();
    installer::CloseUserToken();
    EXPECT_EQ(win32::GetTask("\\", "Mine")->user, "PC\\Jane");
    EXPECT_NE(win32::GetTask("\\", "Machine")->user, "PC\\Jane");
    ASSERT_EQ(Created().size(), 2u);
    // Each record notes the context its task was created in, so the two entries differ although
    // one run made both.
    EXPECT_TRUE(Created()[0].AsLoggedOnUser);
    EXPECT_FALSE(Created()[1].AsLoggedOnUser);
    // Impersonation must have ended when the walk returns, or later steps of the install would go
    // on with the user's rights.
    EXPECT_FALSE(installer::Impersonation.Impersonating);
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - Starting Impersonation")) << log;
    EXPECT_TRUE(Holds(log, " - Ending Impersonation")) << log;
}

}  // namespace
