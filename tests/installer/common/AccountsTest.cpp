// Who runs the installer, who is logged on, and starts as the logged-on user.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunFixture.h"
#include "installer/common/AdminTests.h"
#include "installer/common/Impersonation.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/UserToken.h"

namespace {

// The values are name, domain, SID, administrator flag and profile folder. Both accounts belong to
// the domain "PC", and their SIDs differ only in the last part.
win32::Account Admin() { return {"Admin", "PC", "S-1-5-21-1-2-3-1000", true, "C:\\Users\\Admin"}; }
win32::Account User() { return {"User", "PC", "S-1-5-21-1-2-3-1001", false, "C:\\Users\\User"}; }

// The installer keeps its token, start checks and OS version in globals that outlive a test. The
// destructor therefore closes the token and clears the checks, or the next test would start with
// them.
class AccountsTest : public runtest::RunFixture {
protected:
    // GetUacSessionClass gives -1 below major version 6, so the UAC table needs this value before
    // each row.
    AccountsTest() { installer::OsInfo.OsMajorVersion = 6; }
    ~AccountsTest() override {
        installer::CloseUserToken();
        installer::StartChecks = {};
    }
    // A standard user's install elevated with an administrator's account.
    void ElevatedForUser() {
        // The process user and the logged-on user must be different accounts here, because a token
        // is fetched only when the logged-on user is someone else.
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.processUser = Admin();
            p.loggedOnUser = User();
            p.accounts = {Admin(), User()};
        });
    }
    static void Processes(std::vector<win32::OtherProcess> processes) {
        // The list is replaced, not extended, so each call has to name every other process the
        // test wants to exist.
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.otherProcesses = processes; });
    }
    // With user left empty the process belongs to the logged-on user: after ElevatedForUser, the
    // token taken from such an Explorer answers "User" for USERNAME.
    static win32::OtherProcess Explorer(DWORD pid, const std::string& user = "") {
        return {pid, "C:\\Windows\\explorer.exe", user};
    }
};

TEST_F(AccountsTest, AFilteredAdministratorTokenStillCountsAsTheGroupsMember) {
    EXPECT_TRUE(installer::IsInAdministratorsGroup());
    EXPECT_EQ(installer::Impersonation.ProcessUser, "PC\\User");
    // Taking the elevation away changes IsUserAdmin to 0 but not the group test. Only clearing the
    // account's administrator flag ends the membership.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    EXPECT_TRUE(installer::IsInAdministratorsGroup());
    EXPECT_EQ(installer::IsUserAdmin(), 0);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.processUser.administrator = false; });
    EXPECT_FALSE(installer::IsInAdministratorsGroup());
}

struct UacCase {
    const char* name;
    // No value means that EnableLUA is not written at all, which is a different case from a
    // written 0.
    std::optional<DWORD> enableLua;
    bool elevatedAdmin;
    bool shellTestAvailable;
    bool programFilesWritable;
    std::int16_t result;
};

class UacSessionClassTest : public AccountsTest, public ::testing::WithParamInterface<UacCase> {};

// The class is 3 * UAC + administrator, with UAC 0 for off, 1 for on and 2 for unknown. UAC on
// with an administrator gives 3 * 1 + 1 = 4, and an unknown UAC with a standard user gives 3 * 2 +
// 0 = 6.
TEST_P(UacSessionClassTest, ThreeTimesUacPlusAdministrator) {
    const UacCase& c = GetParam();
    const char* policies = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    if (c.enableLua) {
        installer::CreateRegistryKey(policies, HKEY_LOCAL_MACHINE);
        installer::SetRegistryValue(HKEY_LOCAL_MACHINE, policies, "EnableLUA", "", *c.enableLua, REG_DWORD);
    }
    installer::StartChecks.ProgramFilesFolder = "C:\\Program Files (x86)";
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.elevated = c.elevatedAdmin;
        p.processUser.administrator = c.elevatedAdmin;
        // Without the shell's test, the administrator part is judged by whether the Program Files
        // folder can be written. That is why StartChecks.ProgramFilesFolder has to be set before
        // the call and name the same folder as unwritableFolders.
        if (!c.shellTestAvailable) p.failingCalls["IsUserAnAdmin"] = ERROR_CALL_NOT_IMPLEMENTED;
        if (!c.programFilesWritable) p.unwritableFolders.insert("C:\\Program Files (x86)");
    });
    EXPECT_EQ(installer::GetUacSessionClass(), c.result);
}

// An unknown UAC state still gives a class, as the row with 6 shows. In NothingKnown the
// administrator part is unknown too, and the result is -1 instead of a sum.
INSTANTIATE_TEST_SUITE_P(Table, UacSessionClassTest,
                         ::testing::Values(UacCase{"UacOnStandardUser", 1, false, true, true, 3},
                                           UacCase{"UacOffAdministrator", 0, true, true, true, 1},
                                           UacCase{"UacOnAdministrator", 1, true, true, true, 4},
                                           UacCase{"UnknownUacStandardUser", std::nullopt, false, true, true, 6},
                                           UacCase{"UnknownShellTestButWritable", 0, false, false, true, 1},
                                           UacCase{"NothingKnown", std::nullopt, false, false, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountsTest, BeforeWindowsSixThereIsNoUacClass) {
    installer::OsInfo.OsMajorVersion = 5;
    EXPECT_EQ(installer::GetUacSessionClass(), -1);
}

struct ConsoleCase {
    const char* name;
    // An empty text leaves the reported name as the system has it, so the Plain row still reads
    // "PC\User".
    std::string reported;
    bool noUser;
    std::string loggedOn;
    // The level is 0 for a standard user, 1 for an administrator and 2 when it cannot be told.
    std::int16_t privilege;
};

class LoggedOnUserTest : public AccountsTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(LoggedOnUserTest, NameAndPrivilege) {
    // The process runs as Admin in each row, so the 0 of the Plain row shows that the level is the
    // logged-on user's and not the process's.
    ElevatedForUser();
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.consoleUserReportedAs = GetParam().reported;
        p.noConsoleUser = GetParam().noUser;
    });
    EXPECT_TRUE(installer::GetLoggedOnUserName());
    EXPECT_EQ(installer::Impersonation.LoggedOnUser, GetParam().loggedOn);
    EXPECT_EQ(installer::GetUserPrivilegeLevel(), GetParam().privilege);
}

// A computer name given twice loses its first copy, compared without regard to case: "PC\pc\Admin"
// becomes "pc\Admin". "CORP\Admin" is kept whole and gives 2, since no account of that domain is
// set up.
INSTANTIATE_TEST_SUITE_P(Table, LoggedOnUserTest,
                         ::testing::Values(ConsoleCase{"Plain", "", false, "PC\\User", 0},
                                           ConsoleCase{"ComputerNameTwice", "PC\\pc\\Admin", false, "pc\\Admin", 1},
                                           ConsoleCase{"OtherDomainStays", "CORP\\Admin", false, "CORP\\Admin", 2},
                                           ConsoleCase{"NobodyAtTheConsole", "", true, "", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountsTest, AFailedQueryLeavesTheNameEmpty) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["Win32_ComputerSystem"] = 1; });
    // An empty name alone does not tell a failure: with nobody at the console the name is empty
    // too, but the call returns true.
    EXPECT_FALSE(installer::GetLoggedOnUserName());
    EXPECT_EQ(installer::Impersonation.LoggedOnUser, "");
}

TEST_F(AccountsTest, TheSameUsersExplorerGivesNoToken) {
    Processes({Explorer(4000)});
    // The two lists run in parallel: entry i of the first is the process name and entry i of the
    // second its process ID as text. The result 0 means that no token was taken.
    EXPECT_EQ(installer::AcquireUserToken({"explorer.exe"}, {"4000"}), 0);
    EXPECT_EQ(installer::Impersonation.UserToken, nullptr);
}

TEST_F(AccountsTest, AnotherUsersExplorerGivesItsTokenAndTempFolder) {
    ElevatedForUser();
    // The svchost process runs as Admin, the installer's own user, so the search has to pass over
    // it and go on to Explorer.
    Processes({{100, "C:\\Windows\\System32\\svchost.exe", "Admin"}, Explorer(4000)});
    EXPECT_EQ(installer::AcquireUserToken({"svchost.exe", "explorer.exe"}, {"100", "4000"}), 1);
    EXPECT_NE(installer::Impersonation.UserToken, nullptr);
    EXPECT_EQ(installer::Impersonation.UserTempFolder, "C:\\Users\\User\\AppData\\Local\\Temp");
    EXPECT_TRUE(installer::Impersonation.CanWriteUserProfile);
    EXPECT_EQ(installer::GetUserEnvVar("USERNAME"), "User");
    EXPECT_EQ(installer::GetUserEnvVar("NO_SUCH_VARIABLE"), installer::kUserEnvVarNotFound);
}

TEST_F(AccountsTest, ExplorerAfterNinetyEightProcessesStillBecomesACandidate) {
    ElevatedForUser();
    std::vector<win32::OtherProcess> processes;
    std::vector<std::string> names, ids;
    // These entries use up the whole candidate limit before Explorer is named. A search that
    // simply kept the first names of the list would never reach it.
    for (DWORD i = 0; i < installer::kMaxUserTokenCandidates; ++i) {
        processes.push_back({1000 + i, "C:\\Windows\\System32\\svchost.exe", "Admin"});
        names.push_back("svchost.exe");
        ids.push_back(std::to_string(1000 + i));
    }
    processes.push_back(Explorer(5000));
    names.push_back("explorer.exe");
    ids.push_back("5000");
    Processes(processes);
    EXPECT_EQ(installer::AcquireUserToken(names, ids), 1);
}

TEST_F(AccountsTest, AFailedRevertStopsTheSearch) {
    ElevatedForUser();
    Processes({Explorer(4000)});
    // A thread that cannot revert would go on acting as the other user, so the search ends with 2
    // instead of trying further processes.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["RevertToSelf"] = 5; });
    EXPECT_EQ(installer::AcquireUserToken({"explorer.exe"}, {"4000"}), 2);
}

TEST_F(AccountsTest, UserTokenStartsRunAsTheLoggedOnUser) {
    ElevatedForUser();
    machine_.InstallProgram(RECORD_USER_PROGRAM, "C:\\Tools\\who am i.exe");
    Processes({Explorer(4000), {4100, "C:\\Windows\\System32\\taskhost.exe", "", 0, true, 1, 0x3000}});
    ASSERT_EQ(installer::AcquireUserToken({"explorer.exe"}, {"4000"}), 1);
    // The program path has blanks and no quotes. The recorded line shows quotes put around the
    // path only, while "a&b %PATH%" arrives as written, neither split nor expanded as a command
    // shell would do.
    EXPECT_TRUE(installer::RunWithUserToken("C:\\Tools\\who am i.exe a&b %PATH%", "", true, true));
    EXPECT_EQ(installer::Impersonation.UserRunExitCode, 7u);
    EXPECT_EQ(machine_.ReadFile("C:\\started-user.txt"), "User;\"C:\\Tools\\who am i.exe\" a&b %PATH%");

    // A medium-integrity start takes only processes at that level: Explorer, not taskhost.
    std::filesystem::remove(machine_.Host("C:\\started-user.txt"));
    Processes({{4100, "C:\\Windows\\System32\\taskhost.exe", "", 0, true, 1, 0x3000}});
    EXPECT_FALSE(installer::RunMediumIL("C:\\Tools\\who am i.exe", {"taskhost.exe"}, {"4100"}, false));
    Processes({{4100, "C:\\Windows\\System32\\taskhost.exe", "", 0, true, 1, 0x3000}, Explorer(4000)});
    EXPECT_TRUE(
        installer::RunMediumIL("C:\\Tools\\who am i.exe", {"taskhost.exe", "explorer.exe"}, {"4100", "4000"}, false));
}

TEST_F(AccountsTest, ImpersonationFailuresEndWithExitCode30UnlessDiagnosing) {
    installer::Impersonation.UserToken = nullptr;
    // Run gives the exit code when the called function ends the program, and no value when it
    // returns normally. The null token is what makes the impersonation fail here.
    EXPECT_EQ(Run(installer::BeginImpersonation), 30);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("(Impersonate error: "), std::string::npos);
    installer::Globals.CommandSwitches = "/diag";
    EXPECT_EQ(Run(installer::BeginImpersonation), std::nullopt);
    // The switch has to go before the next check, since /diag lets a failure pass without ending
    // the program.
    installer::Globals.CommandSwitches.clear();
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["RevertToSelf"] = 5; });
    EXPECT_EQ(Run(installer::EndImpersonation), 30);
    EXPECT_NE(Shown().back().find("(Revert error: 5)"), std::string::npos);
}

}  // namespace
