// Creating, running and deleting scheduled tasks from task item texts.
#include "installer/common/ScheduledTasks.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "win32/TaskScheduler.h"

namespace {

using installer::TaskDefinition;

// Each test goes from a task item text to the emulated scheduler and then looks at what was stored
// there, so parsing and registration are checked together.
class ScheduledTasksTest : public runtest::RunFixture {
protected:
    // Parses a CREATE text and registers it.
    static std::int16_t Create(const std::string& text) {
        // Parsing fills the installer-wide TaskDefinition, which the next line passes on, so the
        // two calls belong together in this order. A text that does not parse is reported, but the
        // creation is still tried.
        EXPECT_TRUE(installer::ProcessTaskItemText(text, "CREATE", ":")) << text;
        return installer::CreateScheduledTask(TaskDefinition);
    }
    // The two placeholder texts keep a task that does not exist apart from a task whose property
    // was not set, which an empty string could not do.
    static std::string Property(const std::string& folder, const std::string& name, const std::string& property) {
        const auto task = win32::GetTask(folder, name);
        if (!task) return "<no task>";
        const auto it = task->definition.properties.find(property);
        return it == task->definition.properties.end() ? "<unset>" : it->second;
    }
    // Failures add up and stay in force until the test ends, so where this call stands in a test
    // decides which steps still succeed. "TaskProperty:" followed by a property name refuses just
    // that one setting.
    static void Fail(const std::string& call) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.failingCalls[call] = ERROR_ACCESS_DENIED; });
    }
    static bool Exists(const std::string& folder, const std::string& name) {
        return win32::GetTask(folder, name).has_value();
    }
};

TEST_F(ScheduledTasksTest, AProgramTaskIsRegisteredWithItsSettingsTriggerAndAction) {
    ASSERT_EQ(Create("TASKNAME:Backup\r\nTASKFOLDER:\\Fenlo\\Tools\r\nTASKDESC:Nightly\r\n"
                     "ACTIONEXE:\"C:\\Program Files\\Fenlo\\backup.exe\"\r\nACTIONEXEARGS:-all\r\n"
                     "TRIGGERTYPE:TASK_TRIGGER_WEEKLY\r\nTRIGGERDAYSOFWEEK:MONDAY,FRIDAY\r\n"
                     "TRIGGERSTARTTIME:2027-01-05T03:00\r\nLOGONTYPE:TASK_LOGON_INTERACTIVE_TOKEN\r\nHIDDEN:1"),
              installer::kTaskCreated);
    const auto task = win32::GetTask("\\Fenlo\\Tools", "Backup");
    ASSERT_TRUE(task);
    const auto& p = task->definition.properties;
    EXPECT_EQ(p.at("RegistrationInfo.Description"), "Nightly");
    EXPECT_FALSE(p.at("RegistrationInfo.Author").empty()) << "the program's own name";
    EXPECT_EQ(p.at("Principal.DisplayName"), "Backup");
    EXPECT_EQ(p.at("Principal.Id").substr(0, 1), "P");
    EXPECT_EQ(p.at("Settings.Priority"), "7");
    EXPECT_EQ(p.at("Settings.MultipleInstances"), "2");
    // Automation booleans store true as -1 (VARIANT_TRUE), so "HIDDEN:1" arrives as "-1".
    EXPECT_EQ(p.at("Settings.Hidden"), "-1");
    EXPECT_EQ(p.at("Settings.AllowHardTerminate"), "-1");
    // Without RUNELEVATED the run level is not set at all, which differs from setting it to 0.
    EXPECT_EQ(p.count("Principal.RunLevel"), 0u);
    ASSERT_EQ(task->definition.triggers.size(), 1u);
    EXPECT_EQ(task->definition.triggers[0].type, 3);
    EXPECT_EQ(task->definition.triggers[0].properties.at("WeeksInterval"), "1");
    // The days form a bit mask starting with Sunday as 1. Monday is 2 and Friday is 32, which
    // gives 34.
    EXPECT_EQ(task->definition.triggers[0].properties.at("DaysOfWeek"), "34");
    // The item text gives hours and minutes, and the missing seconds are added as ":00".
    EXPECT_EQ(task->definition.triggers[0].properties.at("StartBoundary"), "2027-01-05T03:00:00");
    ASSERT_EQ(task->definition.actions.size(), 1u);
    EXPECT_EQ(task->definition.actions[0].properties.at("Path"), "C:\\Program Files\\Fenlo\\backup.exe");
    // No working directory was given, so it comes from the program's path, after the quotes around
    // that path are taken off.
    EXPECT_EQ(task->definition.actions[0].properties.at("WorkingDirectory"), "C:\\Program Files\\Fenlo");
    EXPECT_EQ(task->definition.actions[0].properties.at("Arguments"), "-all");
}

TEST_F(ScheduledTasksTest, NoDefinedWorkingFolderAndAMessageTitledByTheTask) {
    // The word "nodefine" suppresses the working directory that would otherwise be derived from
    // the program, so the property is absent and not empty.
    ASSERT_EQ(Create("TASKNAME:Run\r\nACTIONEXE:C:\\Tools\\a.exe\r\nACTIONEXEWORKINGDIRECTORY:nodefine"),
              installer::kTaskCreated);
    EXPECT_EQ(win32::GetTask("\\", "Run")->definition.actions[0].properties.count("WorkingDirectory"), 0u);
    // No title is given, so the message box takes the task's name. Trigger type -1 asks for a task
    // without a trigger.
    ASSERT_EQ(Create("TASKNAME:Hello\r\nACTIONTYPE:TASK_ACTION_SHOW_MESSAGE\r\nACTIONSHOWMSGTEXT:Hi\r\n"
                     "TRIGGERTYPE:-1"),
              installer::kTaskCreated);
    const auto hello = win32::GetTask("\\", "Hello");
    EXPECT_EQ(hello->definition.actions[0].properties.at("Title"), "Hello");
    EXPECT_TRUE(hello->definition.triggers.empty());
    // A COM handler action is accepted, but it adds no action to the definition and the task is
    // still reported as created.
    ASSERT_EQ(Create("TASKNAME:Handler\r\nACTIONTYPE:TASK_ACTION_COM_HANDLER"), installer::kTaskCreated);
    EXPECT_TRUE(win32::GetTask("\\", "Handler")->definition.actions.empty());
}

TEST_F(ScheduledTasksTest, ARefusedSettingLeavesAPartlyCreatedTask) {
    Fail("TaskProperty:Settings.WakeToRun");
    // One refused setting lowers the result to partly created. It neither stops the remaining
    // settings nor the registration.
    EXPECT_EQ(Create("TASKNAME:Partial\r\nACTIONEXE:C:\\Tools\\a.exe"), installer::kTaskPartlyCreated);
    EXPECT_TRUE(Exists("\\", "Partial"));
    EXPECT_EQ(Property("\\", "Partial", "Settings.WakeToRun"), "<unset>");
    EXPECT_EQ(Property("\\", "Partial", "Settings.Priority"), "7") << "the next setting is set all the same";
}

TEST_F(ScheduledTasksTest, AFailedRegistrationRemovesTheFoldersItMadeButNotOnesInUse) {
    ASSERT_EQ(Create("TASKNAME:Other\r\nTASKFOLDER:\\Fenlo"), installer::kTaskCreated);
    // Injected after "Other" is registered, so that \Fenlo exists and is in use when the next
    // registration fails.
    Fail("RegisterTaskDefinition");
    // Two folders, Tools and Deep, are made for this task before the registration is refused. The
    // clean-up goes upwards from Deep and ends at \Fenlo, which holds "Other".
    EXPECT_EQ(Create("TASKNAME:Backup\r\nTASKFOLDER:\\Fenlo\\Tools\\Deep"), installer::kTaskNotCreated);
    EXPECT_FALSE(win32::TaskFolderExists("\\Fenlo\\Tools"));
    EXPECT_TRUE(win32::TaskFolderExists("\\Fenlo")) << "another task lives there";
    EXPECT_EQ(Create("TASKNAME:X\r\nTASKFOLDER:\\Solo"), installer::kTaskNotCreated);
    EXPECT_FALSE(win32::TaskFolderExists("\\Solo"));
}

// A standard user's token cannot register at the highest run level.
struct ElevationCase {
    const char* name;
    const char* extra;
    const char* failingSetting;
    std::int16_t result;
    const char* runLevel;
};

class ElevatedRetryTest : public ScheduledTasksTest, public ::testing::WithParamInterface<ElevationCase> {};

TEST_P(ElevatedRetryTest, TheTaskIsRegisteredAtTheNormalLevelOnlyWhenAskedAndNothingFailedBefore) {
    const ElevationCase& c = GetParam();
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    if (*c.failingSetting) Fail(c.failingSetting);
    EXPECT_EQ(Create(std::string("TASKNAME:Admin\r\nRUNELEVATED:1\r\n") + c.extra), c.result);
    EXPECT_EQ(Property("\\", "Admin", "Principal.RunLevel"), c.runLevel);
}

// "Retried" ends with an explicit run level of "0", written by the second attempt. In
// "PartialBefore" a setting was refused earlier, and then there is no second attempt even though
// the text asks for one.
INSTANTIATE_TEST_SUITE_P(
    Table, ElevatedRetryTest,
    ::testing::Values(ElevationCase{"Retried", "RUNELEVATEDCREATEANYWAY:1", "", installer::kTaskCreated, "0"},
                      ElevationCase{"NotAsked", "", "", installer::kTaskNotCreated, "<no task>"},
                      ElevationCase{"PartialBefore", "RUNELEVATEDCREATEANYWAY:1", "TaskProperty:Settings.Hidden",
                                    installer::kTaskNotCreated, "<no task>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledTasksTest, LogonTypesDecideTheAccountAndPassword) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.accounts.push_back(win32::Account{"Svc", "PC", "S-1-5-21-9-1005", false, "C:\\Users\\Svc"});
    });
    // A password logon without a password is refused, and no task is registered under some other
    // logon type instead.
    EXPECT_EQ(Create("TASKNAME:NoPassword\r\nUSERID:PC\\Svc\r\nLOGONTYPE:TASK_LOGON_PASSWORD"),
              installer::kTaskNotCreated);
    // Logon types may be given by name or by number: 1 is TASK_LOGON_PASSWORD and 3, used below,
    // is TASK_LOGON_INTERACTIVE_TOKEN.
    EXPECT_EQ(Create("TASKNAME:Password\r\nUSERID:PC\\Svc\r\nLOGONTYPE:1\r\nPW:secret"), installer::kTaskCreated);
    EXPECT_EQ(win32::GetTask("\\", "Password")->user, "PC\\Svc");
    EXPECT_EQ(Create("TASKNAME:Interactive\r\nUSERID:PC\\Svc\r\nLOGONTYPE:3"), installer::kTaskCreated);
    EXPECT_NE(win32::GetTask("\\", "Interactive")->user, "PC\\Svc") << "user and password omitted";
    // 9 is not a logon type of the scheduler, so the creation fails instead of falling back on a
    // default.
    EXPECT_EQ(Create("TASKNAME:Odd\r\nLOGONTYPE:9"), installer::kTaskNotCreated);
}

TEST_F(ScheduledTasksTest, WithoutTheServiceNothingIsCreatedRunOrDeleted) {
    // Version 5.1 is Windows XP, which lacks the Task Scheduler 2.0 interface that came with
    // Windows Vista.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.version = win32::OsVersion{5, 1, 2600, 2}; });
    EXPECT_FALSE(installer::TaskSchedulerAvailable());
    EXPECT_EQ(Create("TASKNAME:Backup"), installer::kTaskNotCreated);
    std::int16_t session = -99, flags = 0;
    EXPECT_FALSE(installer::RunScheduledTask("Backup", "", "", session, flags, ""));
    EXPECT_FALSE(installer::DeleteScheduledTask("Backup", "", false));
}

// ---- Deleting -------------------------------------------------------------------------

TEST_F(ScheduledTasksTest, DeletingStopsTheTaskUnlessNoStopAndAMissingOneFails) {
    ASSERT_EQ(Create("TASKNAME:A"), installer::kTaskCreated);
    ASSERT_EQ(Create("TASKNAME:B"), installer::kTaskCreated);
    // An empty folder means the root, just as "\" does in the calls below.
    EXPECT_TRUE(installer::DeleteScheduledTask("A", "", false));
    EXPECT_FALSE(Exists("\\", "A"));
    // From here on a delete that stops the task first must fail and leave the task in place. The
    // delete with the last argument true skips the stop and still finds "B", which proves that it
    // was left.
    Fail("StopTask");
    EXPECT_FALSE(installer::DeleteScheduledTask("B", "\\", false)) << "the stop failed";
    EXPECT_TRUE(installer::DeleteScheduledTask("B", "\\", true));
    EXPECT_FALSE(installer::DeleteScheduledTask("B", "\\", true));
}

// Clean-up is best effort: the task is gone, so the delete succeeded.
TEST_F(ScheduledTasksTest, TheLastTaskOfAFolderTakesItsEmptyFoldersAlongAndReportsSuccess) {
    ASSERT_EQ(Create("TASKNAME:Keep\r\nTASKFOLDER:\\A"), installer::kTaskCreated);
    ASSERT_EQ(Create("TASKNAME:Go\r\nTASKFOLDER:\\A\\B"), installer::kTaskCreated);
    // The clean-up removes \A\B and then stops at \A, because "Keep" is in it. Once that is
    // deleted too, \A goes as well.
    EXPECT_TRUE(installer::DeleteScheduledTask("Go", "\\A\\B", false));
    EXPECT_FALSE(win32::TaskFolderExists("\\A\\B"));
    EXPECT_TRUE(Exists("\\A", "Keep"));
    EXPECT_TRUE(installer::DeleteScheduledTask("Keep", "\\A", false));
    EXPECT_FALSE(win32::TaskFolderExists("\\A"));
}

TEST_F(ScheduledTasksTest, GuardedFoldersAndPatternsReportFalse) {
    // The guard looks for "microsoft" anywhere in the folder path and in any case, so it also
    // covers this folder, which the test made itself.
    ASSERT_EQ(Create("TASKNAME:Sys\r\nTASKFOLDER:\\Vendor\\MicroSoft Tools"), installer::kTaskCreated);
    ASSERT_EQ(Create("TASKNAME:Root"), installer::kTaskCreated);
    EXPECT_FALSE(installer::DeleteScheduledTask("Sys", "\\Vendor\\MicroSoft Tools", false));
    EXPECT_FALSE(installer::DeleteScheduledTask("*.*", "\\Vendor\\microsoft tools", false));
    EXPECT_TRUE(Exists("\\Vendor\\MicroSoft Tools", "Sys"));
    // A pattern on the root folder is refused however it is written: with the folder as "\" or
    // empty, with blanks around the pattern, or with the recursive suffix. A single task in the
    // root can still be deleted by name, as the tests above do.
    EXPECT_FALSE(installer::DeleteScheduledTask("*.*", "\\", false));
    EXPECT_FALSE(installer::DeleteScheduledTask(" *.* ", "", false));
    EXPECT_FALSE(installer::DeleteScheduledTask("*.*<recursive>", "", false));
    EXPECT_TRUE(Exists("\\", "Root"));
}

TEST_F(ScheduledTasksTest, AllTasksOfAFolderHiddenOnesIncluded) {
    ASSERT_EQ(Create("TASKNAME:One\r\nTASKFOLDER:\\Fenlo"), installer::kTaskCreated);
    // HIDDEN takes TRUE as well as 1. An enumeration of the folder that leaves out hidden tasks
    // would miss this one, and the folder would then stay.
    ASSERT_EQ(Create("TASKNAME:Two\r\nTASKFOLDER:\\Fenlo\r\nHIDDEN:TRUE"), installer::kTaskCreated);
    EXPECT_TRUE(installer::DeleteScheduledTask("*.*", "\\Fenlo", true));
    EXPECT_FALSE(win32::TaskFolderExists("\\Fenlo"));
}

TEST_F(ScheduledTasksTest, ARecursiveDeleteReachesTwoLevelsBelowTheFolder) {
    // One task per level: \V is the folder itself, S and T are one and two levels below it, and U
    // is three levels down.
    for (const char* folder : {"\\V", "\\V\\S", "\\V\\S\\T", "\\V\\S\\T\\U"})
        ASSERT_EQ(Create(std::string("TASKNAME:Job\r\nTASKFOLDER:") + folder), installer::kTaskCreated);
    // The suffix belongs to the task name, not to the folder, and its case does not matter.
    EXPECT_TRUE(installer::DeleteScheduledTask("*.*<RECURSIVE>", "\\V", false));
    EXPECT_FALSE(Exists("\\V", "Job"));
    EXPECT_FALSE(Exists("\\V\\S", "Job"));
    EXPECT_FALSE(Exists("\\V\\S\\T", "Job"));
    EXPECT_TRUE(Exists("\\V\\S\\T\\U", "Job")) << "three levels down is not visited";
    EXPECT_TRUE(win32::TaskFolderExists("\\V")) << "a sub-folder still holds a task";
}

// ---- Running ----------------------------------------------------------------------------

TEST_F(ScheduledTasksTest, RunOrRunExBySessionAndFlags) {
    ASSERT_EQ(Create("TASKNAME:Job\r\nTASKFOLDER:\\Fenlo"), installer::kTaskCreated);
    // Session -99 means that no session is chosen. The task is then started by the plain run call,
    // and the parameters are passed on.
    std::int16_t session = -99, flags = 0;
    EXPECT_TRUE(installer::RunScheduledTask("Job", "\\Fenlo", "-x", session, flags, ""));
    EXPECT_EQ(win32::GetTask("\\Fenlo", "Job")->lastRunParameters, "-x");
    // Session and flags are passed by reference and changed by the call: -1 is replaced by the
    // console's session, and 2 becomes 2 + 4 = 6 because a session id is used.
    session = -1;
    flags = 2;
    EXPECT_TRUE(installer::RunScheduledTask("Job", "\\Fenlo", "", session, flags, ""));
    EXPECT_EQ(session, static_cast<std::int16_t>(WTSGetActiveConsoleSessionId()));
    EXPECT_EQ(flags, 6) << "the session id flag added";
    session = 0;
    flags = 0;
    EXPECT_FALSE(installer::RunScheduledTask("Job", "\\Fenlo", "", session, flags, "")) << "no such session";
    // The flag is added before the run is tried, so the caller's variable changes even when the
    // call fails.
    EXPECT_EQ(flags, 4);
    EXPECT_FALSE(installer::RunScheduledTask("Missing", "\\Fenlo", "", session, flags, ""));
    // Two of the four calls started the task, and the failed ones must not count.
    EXPECT_EQ(win32::GetTask("\\Fenlo", "Job")->runCount, 2);
}

struct FolderCase {
    const char* name;
    const char* command;
    const char* folder;
};

// The function works on text alone, so these cases do without the emulated machine of the other
// tests.
class CommandFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CommandFolderTest, TheTextBeforeTheProgramsFileName) {
    EXPECT_EQ(installer::GetCommandFolder(GetParam().command), GetParam().folder);
}

// In "WithArguments" the later backslash in "C:\y" must not be taken for the end of the folder.
// Without any folder the whole text comes back, not an empty one, so callers cannot test for
// emptiness. The trailing backslash is dropped even for a drive root, which leaves "C:".
INSTANTIATE_TEST_SUITE_P(
    Table, CommandFolderTest,
    ::testing::Values(FolderCase{"Plain", "C:\\Program Files\\App\\app.exe", "C:\\Program Files\\App"},
                      FolderCase{"WithArguments", "C:\\Tools\\run.exe -x C:\\y", "C:\\Tools"},
                      FolderCase{"NoFolder", "app.exe", "app.exe"}, FolderCase{"DriveRoot", "C:\\app.exe", "C:"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
