// What the finish page offers: the program to open, started as the logged-on user and
// not elevated, and the read-me file.
#include "installer/run/FinishActions.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "ProcessWaits.h"
#include "installer/common/StartCheckValues.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Shell.h"

namespace {

win32::Account Admin() { return {"Admin", "PC", "S-1-5-21-1-2-3-1000", true, "C:\\Users\\Admin"}; }
win32::Account User() { return {"User", "PC", "S-1-5-21-1-2-3-1001", false, "C:\\Users\\User"}; }

class FinishActionsTest : public runtest::InstallRunFixture {
protected:
    FinishActionsTest() {
        CreateDirectory("C:\\Setup", nullptr);
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, "C:\\Program Files\\Velquin\\Velquin.exe");
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, "C:\\Windows\\notepad.exe");
        // A standard user's install, elevated with an administrator's account, while
        // the user's desktop runs.
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.processUser = Admin();
            p.loggedOnUser = User();
            p.accounts = {Admin(), User()};
            p.otherProcesses = {{4000, "C:\\Windows\\explorer.exe", "User"}};
        });
        installer::OsInfo.OsMajorVersion = 6;
        installer::StartChecks.RunningAsAdmin = true;
        runtest::SetUac(1);
    }

    // "user;show command" and the arguments the program recorded, once it has ended.
    std::string Started(const char* image) const {
        fenlo_test::AwaitProcessesNamed(image);
        return machine_.ReadFile("C:\\started.txt") + "|" + machine_.ReadFile("C:\\arguments.txt");
    }
};

TEST_F(FinishActionsTest, TheProgramToOpenRunsAsTheLoggedOnUserNotTheElevatedAdministrator) {
    installer::Setup.OPENPROGRAM = "C:\\Program Files\\Velquin\\Velquin.exe /first \"a b\"";
    installer::RunFinishProgram();
    EXPECT_EQ(Started("Velquin.exe"), "User;1|/first\na b\n");

    // Without UAC the install's own account is the user's.
    runtest::SetUac(0);
    installer::RunFinishProgram();
    EXPECT_EQ(Started("Velquin.exe"), "Admin;1|/first\na b\n");
}

TEST_F(FinishActionsTest, ATextFileOpensInTheWindowsFoldersNotepadAsOneArgument) {
    installer::Setup.OPENREADME = "C:\\Program Files\\Velquin\\read me.TXT";
    machine_.WriteFile(installer::Setup.OPENREADME, "text");
    installer::OpenReadme();
    EXPECT_EQ(Started("notepad.exe"), "User;1|C:\\Program Files\\Velquin\\read me.TXT\n");
}

}  // namespace
