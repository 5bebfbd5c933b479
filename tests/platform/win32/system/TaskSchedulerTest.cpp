// The task scheduler of the emulated machine: folders, registration rules, runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessWaits.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/Sids.h"
#include "win32/SystemProfile.h"
#include "win32/TaskScheduler.h"
#include "win32/TestSystem.h"
#include "win32/WindowsPaths.h"

namespace {

// Drives the emulated task scheduler through folders, registrations and runs, checking result
// codes, stored tasks and what started programs leave behind. The fixture installs a probe
// program, and ProgramTask builds the definitions that point at it. The caller is set by the
// system profile and by impersonation; the run cases therefore register the task first and change
// the caller afterwards. A run is started without waiting, so a test that reads the program's file
// first awaits the process by name.
class TaskScheduler : public ::testing::Test {
protected:
    TaskScheduler() { machine_.InstallProgram(SYSTEM_TEST_PROGRAM, "C:\\Tools\\probe.exe"); }
    // Runs even when a failed ASSERT leaves a test early, so an impersonation begun by
    // BeStandardUser ends here, while machine_ still exists.
    ~TaskScheduler() override { RevertToSelf(); }

    // Property values are text, numbers included. Trigger type 2 is the daily trigger, so this one
    // fires every day from 03:00 on.
    static win32::TaskDefinition ProgramTask(const std::string& arguments) {
        win32::TaskDefinition d;
        d.properties["RegistrationInfo.Author"] = "Setup";
        d.actions.push_back({TASK_ACTION_EXEC, {{"Path", "C:\\Tools\\probe.exe"}, {"Arguments", arguments}}});
        d.triggers.push_back({2, {{"DaysInterval", "1"}, {"StartBoundary", "2024-01-02T03:00:00"}}});
        return d;
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A failed listing
    // is reported with its folder, and the names gathered so far are returned.
    static std::vector<std::string> Tasks(const std::string& folder, bool hidden = false) {
        std::vector<std::string> names;
        EXPECT_EQ(win32::GetTasks(folder, hidden, &names), S_OK) << folder;
        return names;
    }
    // Logs Jane on at the console, then impersonates the token of that session; the profile has to
    // change first, since the token is asked for the logged-on user. An ASSERT that fails in here
    // returns from this helper only, and the calling test goes on.
    static void BeStandardUser() {
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
        });
        HANDLE token = nullptr;
        ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
        ASSERT_TRUE(ImpersonateLoggedOnUser(token));
        // The thread keeps impersonating after the handle is closed; RevertToSelf is what ends it.
        CloseHandle(token);
    }

    // Made before the constructor's body and destroyed after the destructor's, so both can work on
    // the machine.
    win32::TestSystem machine_;
};

TEST_F(TaskScheduler, FoldersAndTasksAreKeptWithTheirDefinition) {
    ASSERT_EQ(win32::ConnectTaskService(), S_OK);
    // A folder is made only under a parent that exists: \Vendor is missing here, and its parents
    // are not created along the way.
    EXPECT_EQ(win32::CreateTaskFolder("\\Vendor\\Tools"), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    ASSERT_EQ(win32::CreateTaskFolder("\\Vendor"), S_OK);
    // The parent is found in any case, and the next line shows that a name differing only in case
    // counts as the same folder.
    ASSERT_EQ(win32::CreateTaskFolder("\\vendor\\Tools"), S_OK);
    EXPECT_EQ(win32::CreateTaskFolder("\\VENDOR"), HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));

    auto definition = ProgramTask("exit 0");
    // With TASK_CREATE_OR_UPDATE a name that is not there yet is created. The empty user name
    // stands for the caller, which is why the task's user reads PC\User further down.
    ASSERT_EQ(win32::RegisterTaskDefinition("\\Vendor\\Tools", "Nightly Check", definition, TASK_CREATE_OR_UPDATE, "",
                                            "", TASK_LOGON_INTERACTIVE_TOKEN),
              S_OK);
    // "-1" is a COM true written as text. Nightly Check was registered from this same object, yet
    // stays visible: the change reaches only what is registered after it.
    definition.properties["Settings.Hidden"] = "-1";
    ASSERT_EQ(win32::RegisterTaskDefinition("\\Vendor\\Tools", "Helper", definition, TASK_CREATE, "", "",
                                            TASK_LOGON_INTERACTIVE_TOKEN),
              S_OK);
    // The bare 3 is TASK_LOGON_INTERACTIVE_TOKEN. TASK_CREATE refuses a name that exists in any
    // case, while TASK_UPDATE below refuses one that does not exist.
    EXPECT_EQ(win32::RegisterTaskDefinition("\\Vendor\\Tools", "helper", definition, TASK_CREATE, "", "", 3),
              HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(win32::RegisterTaskDefinition("\\Vendor\\Tools", "New", definition, TASK_UPDATE, "", "", 3),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(win32::RegisterTaskDefinition("\\Missing", "X", definition, TASK_CREATE, "", "", 3),
              HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    // The folder exists and the name X is free, so the error comes from the user name, which maps
    // to no account.
    EXPECT_EQ(win32::RegisterTaskDefinition("\\Vendor", "X", definition, TASK_CREATE, "Nobody", "", 3),
              HRESULT_FROM_WIN32(ERROR_NONE_MAPPED));
    // A password logon needs a password; with an empty one the registration is refused.
    EXPECT_EQ(win32::RegisterTaskDefinition("\\Vendor", "X", definition, TASK_CREATE, "", "", TASK_LOGON_PASSWORD),
              HRESULT_FROM_WIN32(ERROR_INVALID_PASSWORD));

    // Hidden tasks are listed only when asked for. With them the order is by name: Helper comes
    // first although it was registered second.
    EXPECT_EQ(Tasks("\\Vendor\\Tools"), std::vector<std::string>{"Nightly Check"});
    EXPECT_EQ(Tasks("\\Vendor\\Tools", true), (std::vector<std::string>{"Helper", "Nightly Check"}));
    std::vector<std::string> folders;
    // Only direct children are listed, so Tools inside Vendor does not appear.
    ASSERT_EQ(win32::GetTaskFolders("\\", &folders), S_OK);
    EXPECT_EQ(folders, std::vector<std::string>{"Vendor"});

    const auto task = win32::GetTask("\\VENDOR\\tools", "nightly check");
    ASSERT_TRUE(task);
    // The name comes back as it was registered, the folder as the caller spelled it.
    EXPECT_EQ(task->name, "Nightly Check");
    EXPECT_EQ(task->folder, "\\VENDOR\\tools");
    EXPECT_EQ(task->user, "PC\\User");
    EXPECT_EQ(task->definition.properties.at("RegistrationInfo.Author"), "Setup");
    ASSERT_EQ(task->definition.triggers.size(), 1u);
    EXPECT_EQ(task->definition.triggers[0].type, 2);
    EXPECT_EQ(task->definition.triggers[0].properties.at("StartBoundary"), "2024-01-02T03:00:00");
    EXPECT_EQ(task->definition.actions[0].properties.at("Arguments"), "exit 0");

    // Vendor holds a folder and Tools holds tasks; either makes a folder non-empty. Deleting
    // therefore goes from the inside out: tasks, Tools, then Vendor.
    EXPECT_EQ(win32::DeleteTaskFolder("\\Vendor"), HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY));
    EXPECT_EQ(win32::DeleteTaskFolder("\\Vendor\\Tools"), HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY));
    ASSERT_EQ(win32::DeleteTask("\\Vendor\\Tools", "Helper"), S_OK);
    ASSERT_EQ(win32::DeleteTask("\\Vendor\\Tools", "Nightly Check"), S_OK);
    EXPECT_EQ(win32::DeleteTask("\\Vendor\\Tools", "Nightly Check"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(win32::DeleteTaskFolder("\\Vendor\\Tools"), S_OK);
    EXPECT_EQ(win32::DeleteTaskFolder("\\Vendor"), S_OK);
    // The root folder cannot be deleted, even when nothing is left of Vendor.
    EXPECT_EQ(win32::DeleteTaskFolder("\\"), E_INVALIDARG);
    EXPECT_FALSE(win32::TaskFolderExists("\\Vendor"));
}

TEST_F(TaskScheduler, StandardUsersRegisterOnlyTheirOwnPlainTasks) {
    ASSERT_EQ(win32::CreateTaskFolder("\\Vendor"), S_OK);
    BeStandardUser();
    auto definition = ProgramTask("exit 0");
    EXPECT_EQ(win32::CreateTaskFolder("\\Jane"), E_ACCESSDENIED);
    // A standard user may register in the root folder with the user left empty, which makes the
    // task Jane's own; naming another account on the next line is refused.
    EXPECT_EQ(win32::RegisterTaskDefinition("\\", "Mine", definition, TASK_CREATE, "", "", 3), S_OK);
    EXPECT_EQ(win32::RegisterTaskDefinition("\\", "For User", definition, TASK_CREATE, "PC\\User", "", 3),
              E_ACCESSDENIED);
    // "1" is the highest run level.
    definition.properties["Principal.RunLevel"] = "1";
    EXPECT_EQ(win32::RegisterTaskDefinition("\\", "Elevated", definition, TASK_CREATE, "", "", 3), E_ACCESSDENIED)
        << "the highest run level needs an administrator";
    // The same definition passes once the impersonation ends, so the refusal came from the caller.
    // TASK_CREATE also succeeds under the same name, so the refused call left no task behind.
    ASSERT_TRUE(RevertToSelf());
    EXPECT_EQ(win32::RegisterTaskDefinition("\\", "Elevated", definition, TASK_CREATE, "", "", 3), S_OK);
    // The owner was fixed at registration: it is still Jane although the caller is now the
    // process's own user.
    EXPECT_EQ(win32::GetTask("\\", "Mine")->user, "PC\\Jane");
}

TEST_F(TaskScheduler, ServiceAndPropertiesFailOnRequest) {
    std::map<std::string, std::string> properties;
    // The key joins "TaskProperty:" and the property's name, so a single property fails and the
    // others still work. The stored code is 0, yet the call reports E_INVALIDARG.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["TaskProperty:Settings.Priority"] = 0; });
    EXPECT_EQ(win32::SetTaskProperty(properties, "Settings.Priority", "7"), E_INVALIDARG);
    EXPECT_EQ(win32::SetTaskProperty(properties, "Settings.Enabled", "-1"), S_OK);
    // The refused property is not entered in the map.
    EXPECT_EQ(properties, (std::map<std::string, std::string>{{"Settings.Enabled", "-1"}}));

    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.failingCalls["RegisterTaskDefinition"] = ERROR_ACCESS_DENIED; });
    // The Win32 code stored in the profile comes back as an HRESULT: ERROR_ACCESS_DENIED, 5,
    // becomes 0x80070005, which is E_ACCESSDENIED.
    EXPECT_EQ(win32::RegisterTaskDefinition("\\", "X", ProgramTask(""), TASK_CREATE, "", "", 3), E_ACCESSDENIED);

    win32::EditSystemProfile([](win32::SystemProfile& p) { p.version->major = 5; });
    EXPECT_EQ(win32::ConnectTaskService(), REGDB_E_CLASSNOTREG) << "Windows XP has no Task Scheduler 2.0";
}

TEST_F(TaskScheduler, RunStartsTheProgramActionWithItsParameters) {
    ASSERT_EQ(
        win32::RegisterTaskDefinition("\\", "Writer", ProgramTask("write C:\\ran.txt $(Arg0)"), TASK_CREATE, "", "", 3),
        S_OK);
    // No session 7 exists, so the run is refused. It is not counted either: runCount is 1 below
    // after two calls for Writer.
    EXPECT_EQ(win32::RunTask("\\", "Writer", "hello", TASK_RUN_USE_SESSION_ID, 7),
              HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER));
    // "hello" takes the place of $(Arg0) in the action's arguments, so the probe is told to write
    // hello to C:\ran.txt.
    ASSERT_EQ(win32::RunTask("\\", "Writer", "hello"), S_OK);
    EXPECT_EQ(win32::RunTask("\\", "Missing", ""), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(win32::StopTask("\\", "Writer"), S_OK);
    const auto task = win32::GetTask("\\", "Writer");
    EXPECT_EQ(task->runCount, 1);
    EXPECT_EQ(task->stopCount, 1);
    EXPECT_EQ(task->lastRunParameters, "hello");

    // The run is not waited for: wait for the program here.
    fenlo_test::AwaitProcessesNamed("probe.exe");
    EXPECT_EQ(machine_.ReadFile("C:\\ran.txt"), "hello");
}

// As the service does: the run is started whatever its program does, and a program
// that is not there is the task's last result, which a started one clears.
TEST_F(TaskScheduler, AProgramThatCannotStartIsTheTasksLastResult) {
    win32::TaskDefinition missing = ProgramTask("exit 0");
    // Registering does not look for the program; the missing file shows only when the task is run.
    missing.actions[0].properties["Path"] = "C:\\Tools\\gone.exe";
    ASSERT_EQ(win32::RegisterTaskDefinition("\\", "Tool", missing, TASK_CREATE, "", "", 3), S_OK);
    ASSERT_EQ(win32::RunTask("\\", "Tool", ""), S_OK);
    // The run counts as started even though no program came up.
    EXPECT_EQ(win32::GetTask("\\", "Tool")->runCount, 1);
    EXPECT_EQ(win32::GetTask("\\", "Tool")->lastTaskResult, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    // The program now appears at the path the task already names, so the second run needs no new
    // registration.
    machine_.InstallProgram(SYSTEM_TEST_PROGRAM, "C:\\Tools\\gone.exe");
    ASSERT_EQ(win32::RunTask("\\", "Tool", ""), S_OK);
    EXPECT_EQ(win32::GetTask("\\", "Tool")->lastTaskResult, S_OK);
    // No output is read here; the wait lets the program end before the fixture takes its machine
    // away.
    fenlo_test::AwaitProcessesNamed("gone.exe");
}

TEST_F(TaskScheduler, FoldersMayBeNamedWithATrailingBackslash) {
    // The leading backslash may be missing and one trailing backslash is dropped, so this is
    // \Vendor.
    ASSERT_EQ(win32::CreateTaskFolder("Vendor\\"), S_OK);
    EXPECT_TRUE(win32::TaskFolderExists("\\Vendor"));
    ASSERT_EQ(win32::RegisterTaskDefinition("Vendor\\", "Helper", ProgramTask(""), TASK_CREATE, "", "", 3), S_OK);
    EXPECT_TRUE(win32::GetTask("\\Vendor", "Helper"));
    // Only one trailing backslash is forgiven: with two the path names no folder.
    EXPECT_FALSE(win32::TaskFolderExists("\\Vendor\\\\"));
}

// Who starts a task decides whether it may; the task's own account and run level decide
// how its program runs.
enum class Caller { OwnFiltered, OwnElevated, OwnWithoutUac, OtherStandardUser, OtherAdministrator };

struct RunCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool highest;  // registered at the highest run level
    Caller caller;
    HRESULT result;
    const char* ran;  // what the program wrote; empty: it never ran
};

// The probe writes the account and its elevation on one line and the run's parameter on the next.
// The last row expects User, not Admin: the program runs as the task's owner, whoever started it.
const RunCase kRunCases[] = {
    {"HighestLevelFromTheOwnersFilteredTokenRunsElevated", true, Caller::OwnFiltered, S_OK, "User elevated\nnew.txt\n"},
    {"NormalLevelFromTheOwnersFilteredTokenRunsFiltered", false, Caller::OwnFiltered, S_OK, "User limited\nnew.txt\n"},
    {"NormalLevelFromAnElevatedOwnerStillRunsFiltered", false, Caller::OwnElevated, S_OK, "User limited\nnew.txt\n"},
    {"NormalLevelWithoutUacRunsWithTheFullToken", false, Caller::OwnWithoutUac, S_OK, "User elevated\nnew.txt\n"},
    {"AnotherStandardUserIsRefused", true, Caller::OtherStandardUser, E_ACCESSDENIED, ""},
    {"AnotherElevatedAdministratorRunsItAsItsOwner", true, Caller::OtherAdministrator, S_OK,
     "User elevated\nnew.txt\n"},
};

class TaskRun : public TaskScheduler, public ::testing::WithParamInterface<RunCase> {
protected:
    // Call it after the task is registered, or the task would belong to the new caller.
    static void Become(Caller caller) {
        win32::EditSystemProfile([caller](win32::SystemProfile& p) {
            // OtherStandardUser also gets an elevated process here; its limits come from the token
            // impersonated below.
            p.elevated = caller != Caller::OwnFiltered;
            p.uacEnabled = caller != Caller::OwnWithoutUac;
            // The other administrator replaces the process's own user instead of being
            // impersonated, so RevertToSelf does not bring User back.
            if (caller == Caller::OtherAdministrator)
                p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-1002", true, "C:\\Users\\Admin"};
        });
        if (caller == Caller::OtherStandardUser) BeStandardUser();
    }
};

TEST_P(TaskRun, TheCallerAndTheRunLevelDecide) {
    const RunCase& c = GetParam();
    // The parameter is spelled $(ARG0) here and $(Arg0) in the Writer task; both are replaced.
    auto definition = ProgramTask("token C:\\ran.txt $(ARG0)");
    if (c.highest) definition.properties["Principal.RunLevel"] = "1";
    ASSERT_EQ(win32::RegisterTaskDefinition("\\", "Tool", definition, TASK_CREATE, "", "", 3), S_OK);
    Become(c.caller);
    EXPECT_EQ(win32::RunTask("\\", "Tool", "new.txt"), c.result);
    // The impersonation ends before the results are read, so the checks below do not depend on the
    // rights of Jane's token.
    RevertToSelf();
    fenlo_test::AwaitProcessesNamed("probe.exe");
    // In the refused case the file was never written, and the machine's ReadFile gives an empty
    // string for it.
    EXPECT_EQ(machine_.ReadFile("C:\\ran.txt"), c.ran);
    EXPECT_EQ(win32::GetTask("\\", "Tool")->runCount, c.result == S_OK ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Callers, TaskRun, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
