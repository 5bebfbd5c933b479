// The RUNPROGRAMS lines and the permission lines run at uninstall: the program's own
// arguments, another uninstall in this temp copy, and the permissions helper as the
// logged-on user for his hive.
#include <fstream>
#include <iterator>

#include "RemovalFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/common/OwnResources.h"
#include "uninstaller/removal/AclLines.h"
#include "uninstaller/removal/UninstallPrograms.h"
#include "win32/Permissions.h"
#include "win32/Processes.h"
#include "win32/Security.h"

namespace {

using namespace removaltest;

// Runs the uninstaller's program and permission lines with a small program in the place of the
// real one, which leaves the arguments it got in a file, so that a case can compare what was
// really passed. The permission cases first register the helper's bytes as the uninstaller's own
// resource, and ProcessAclCustomLines then puts the helper on disk, runs it and removes it. One
// case carries the real helper instead and compares the folder's permissions before and after.
class UninstallProgramsTest : public RemovalFixture {
protected:
    // Registered resources are shared by the whole process and would otherwise reach the next
    // case.
    ~UninstallProgramsTest() override { installer::ForgetOwnResources(); }

    // One argument per line, so an argument with blanks stays recognisable as one. Text after the
    // last line break is dropped: "a\nb\n" gives a and b, "a\nb" only a.
    std::vector<std::string> Arguments() const {
        std::vector<std::string> lines;
        std::string text = machine_.ReadFile("C:\\arguments.txt");
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

TEST_F(UninstallProgramsTest, AProgramGetsItsArgumentsAndIsWaitedFor) {
    machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, kProgram + "\\Tools\\cleanup.exe");
    // The program's path has blanks and no quotes, so the end of the path has to be found before
    // the arguments can be split off. The quoted pair must arrive as one argument.
    Definition.RunPrograms = {{kProgram + "\\Tools\\cleanup.exe /quiet \"two words\"", true}};
    uninstaller::RunUninstallPrograms();
    // Read straight after the run, so this holds only if the program had ended by then.
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"/quiet", "two words"}));
}

TEST_F(UninstallProgramsTest, AnotherUninstallRunsInThisTempCopy) {
    // The echo program takes the place of the uninstaller's temp copy. The case makes no
    // "Uninstall-Velquin Patch.exe", so arguments can only turn up if the copy was run in its
    // stead.
    machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, kOwnProgram);
    Definition.RunPrograms = {{kProgram + "\\Uninstall-Velquin Patch.exe " + kProgram + "\\Qormun2.dat /AUTO", true}};
    uninstaller::RunUninstallPrograms();
    // The path is passed on without quotes and so arrives in three pieces; "/PP" and "/RUNFROMUN"
    // are added by the uninstaller.
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"C:\\Program", "Files", "(x86)\\Fenlo\\Velquin\\Qormun2.dat",
                                                     "/AUTO", "/PP", "/RUNFROMUN"}))
        << "the definition file's path is the text before \"/AUTO\", blanks and all";
}

TEST_F(UninstallProgramsTest, PermissionLinesRunTheHelperAndItGoesAfterwards) {
    std::ifstream helper(ECHO_ARGUMENTS_PROGRAM, std::ios::binary);
    installer::RegisterOwnResource(10, installer::RT_RCDATA_TYPE,
                                   std::string(std::istreambuf_iterator<char>(helper), {}));
    Definition.AclLines = {{"-on \"C:\\Fenlo\" -ot file -actn restore -bckp \"C:\\x.dat\"", false},
                           {"-on \"HKCU\\Software\\Fenlo\" -ot reg -actn restore", true}};
    uninstaller::ProcessAclCustomLines();
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{"-on", "C:\\Fenlo", "-ot", "file", "-actn", "restore", "-bckp", "C:\\x.dat"}))
        << "the user's line is passed over: the uninstaller does not act for him";
    // The helper's place in the temp folder while the lines run; it must not be left behind.
    EXPECT_FALSE(Exists(kTemp + "\\Qorm-SetACL.exe"));
}

// The folder's permissions are saved in the backup file's format, then changed, and the restore
// must bring back exactly the saved text.
TEST_F(UninstallProgramsTest, TheCarriedHelperRestoresWhatTheInstallBackedUp) {
    std::ifstream helper(QORM_SETACL_PROGRAM, std::ios::binary);
    installer::RegisterOwnResource(10, installer::RT_RCDATA_TYPE,
                                   std::string(std::istreambuf_iterator<char>(helper), {}));
    const std::string data = kProgram + "\\Data";
    machine_.WriteFile(data + "\\a.ini", "x");
    std::string before;
    ASSERT_EQ(win32::GetObjectSecurity(data, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, &before), 0u);
    // One line per object: the quoted path, the kind of object and the quoted permissions.
    machine_.WriteFile(kProgram + "\\UninstData\\qormaclrest1.dat", "\"" + data + "\",file,\"" + before + "\"\r\n");
    // Full access for everyone, and nothing inherited, so the final comparison cannot hold unless
    // the restore did its work.
    ASSERT_EQ(win32::SetObjectSecurity(data, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, "D:P(A;OICI;FA;;;WD)"), 0u);
    // The name after "-on" is only a filler here: the object to restore comes from the backup
    // file.
    Definition.AclLines = {
        {"-on \"dummy entry\" -ot file -actn restore -bckp \"" + kProgram + "\\UninstData\\qormaclrest1.dat\"", false}};
    uninstaller::ProcessAclCustomLines();
    std::string after;
    ASSERT_EQ(win32::GetObjectSecurity(data, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, &after), 0u);
    EXPECT_EQ(after, before);
}

TEST_F(UninstallProgramsTest, TheUsersHiveLinesRunAsTheLoggedOnUser) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    std::ifstream helper(ECHO_ARGUMENTS_PROGRAM, std::ios::binary);
    installer::RegisterOwnResource(10, installer::RT_RCDATA_TYPE,
                                   std::string(std::istreambuf_iterator<char>(helper), {}));
    HANDLE token = nullptr;
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    // Token, account name and temp folder together describe the user the helper is to run as; all
    // three are set before the lines are processed.
    installer::Impersonation.UserToken = token;
    installer::Impersonation.LoggedOnUser = "PC\\Jane";
    installer::Impersonation.UserTempFolder = "C:\\Users\\Jane\\AppData\\Local\\Temp";
    // The folder must exist on the test machine's disk before anything can be placed in it.
    std::filesystem::create_directories(machine_.Host(installer::Impersonation.UserTempFolder));
    State.ActForUser = true;
    Definition.AclLines = {{"-on \"HKEY_CURRENT_USER\\Software\\Fenlo\" -ot reg -actn restore", false}};
    uninstaller::ProcessAclCustomLines();
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"-on", "HKEY_CURRENT_USER\\Software\\Fenlo", "-ot", "reg", "-actn",
                                                     "restore"}));
    EXPECT_FALSE(Exists(kTemp + "\\Qorm-SetACL.exe"));
    // His temp folder is checked beside the uninstaller's own, so a copy left in either place is
    // caught.
    EXPECT_FALSE(Exists(installer::Impersonation.UserTempFolder + "\\Qorm-SetACL.exe"));
    installer::CloseUserToken();
}

}  // namespace
