// The install run's permission step: the helper's command lines, its backups and what
// the uninstall is to run, with the uninstaller's real helper and with a scripted one.
#include "installer/run/PermissionsStep.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "InstallRunFixture.h"
#include "StepLog.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/UninstallDataFile.h"
#include "win32/Permissions.h"
#include "win32/Registry.h"
#include "win32/Security.h"

namespace {

using installer::AclItem;
using installer::InstallRecords;
using runtest::Holds;
using runtest::kProgram;

// The path holds blanks and parentheses, as the literal in TheHelperGetsEachValueAsOneArgument
// shows, so a run through this folder also covers the quoting of the object's path.
const std::string kData = kProgram + "\\Data";

// Leaves ACLCUSTOMLINE at its default, so a CUSTOM item has to be filled by hand. An empty `when`
// makes the item apply during the install; "Uninstall" has it written to the uninstall data
// instead.
AclItem Item(const char* type, const char* path, const char* trustee, const char* mode, const char* permission,
             const char* when = "") {
    AclItem item;
    item.Name = type;
    item.ACLOBJECT = path;
    item.ACLAPPLIESTO = trustee;
    item.ACLMODE = mode;
    item.ACLPERMISSION = permission;
    item.ACLWHEN = when;
    return item;
}

// The step works on the installer's global state, so a test first sets that state and picks a
// helper with WithUninstaller or WithScriptedHelper, then calls Run, and last looks at the log,
// the notices and the uninstall records. With neither helper in place the step takes its failure
// path, which one test below uses on purpose.
class PermissionsStepTest : public runtest::InstallRunFixture {
protected:
    PermissionsStepTest() {
        // "Current User" in an item turns into this account: the RegShort case expects n:PC\User.
        installer::Impersonation.ProcessUser = "PC\\User";
        installer::Setup.UninstallerFileName = "Uninstall-Velquin.exe";
        // Sets the path alone; WithUninstaller puts the program there.
        installer::RunState.UninstallerPath = kProgram + "\\Uninstall-Velquin.exe";
        // The file is there for its folder's sake: Data must exist to have permissions that can be
        // read, changed and restored.
        machine_.WriteFile(kData + "\\settings.ini", "x");
    }

    // The uninstaller that carries the real helper.
    void WithUninstaller() const {
        // The step gets the helper out of this program and into the temp folder, where
        // TheRealHelperBacksUpAppliesAndTheRecordRestores later starts it again.
        machine_.InstallProgram(QORM_UNINSTALLER_PROGRAM, installer::RunState.UninstallerPath);
    }
    // A helper that records its arguments in C:\arguments.txt and ends with C:\exitcode.txt.
    void WithScriptedHelper(int exitCode) const {
        // Placed under the name the step starts, so these tests need no uninstaller to extract a
        // helper from.
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, Temp() + "\\Qorm-SetACL.exe");
        machine_.WriteFile("C:\\exitcode.txt", std::to_string(exitCode));
    }
    // A function and not a constant, because the temp folder is run-time state that has to be read
    // when a test asks for it.
    static std::string Temp() { return installer::Folders.TempFolder; }

    // Replaces the whole item list and runs the step between opening and closing the log, so the
    // log is complete before it is read. Other settings, such as ACLNOAUTORESTORE or SilentMode,
    // must be in place before the call. The returned texts start with the BEGIN line and finish
    // with the END line.
    std::vector<std::string> Run(const std::vector<AclItem>& items) {
        installer::Setup.AclItems = items;
        installer::OpenInstallLog({"Velquin", runtest::kSetup, kProgram});
        installer::ProcessPermissions();
        installer::CloseLogFile();
        return runtest::StepTexts(Log());
    }

    // Gives the arguments of the helper's latest run, one entry for each line. An empty text gives
    // an empty list, which is how a test sees that the helper was not started.
    std::vector<std::string> Arguments() const {
        std::vector<std::string> lines;
        const std::string text = machine_.ReadFile("C:\\arguments.txt");
        // Each line must end in a line feed to count. "a\nb c\n" gives "a" from 0 to 1 and "b c"
        // from 2 to 5; the search from 6 finds nothing and ends the loop.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // Asks for the DACL alone, so owner and group play no part when two results are compared. A
    // registry key needs SE_REGISTRY_KEY as the type.
    static std::string Dacl(const std::string& object, int type = SE_FILE_OBJECT) {
        std::string sddl;
        win32::GetObjectSecurity(object, type, DACL_SECURITY_INFORMATION, &sddl);
        return sddl;
    }

    // Keeps the lines in the order of the uninstall data, which the test on restore order depends
    // on.
    static std::vector<std::string> AclLines() {
        std::vector<std::string> lines;
        const std::string text = installer::UninstallFileText();
        // The 14 is the length of "ACLCUSTOMLINE:". For "ACLCUSTOMLINE:abc" at 0 the line break is
        // at 17, so 17 - 0 - 14 = 3 characters are taken. The ++at moves off the current hit;
        // without it the same one would be found forever.
        for (std::size_t at = 0; (at = text.find("ACLCUSTOMLINE:", at)) != std::string::npos; ++at)
            lines.push_back(text.substr(at + 14, text.find("\r\n", at) - at - 14));
        return lines;
    }
};

// The command text of each kind of item, as logged and as the helper gets it.
struct ArgumentsCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores only.
    const char* name;
    AclItem item;
    // Empty where the item is refused and no command text may come out.
    const char* arguments;
};

// Builds on the step's fixture and not on a bare test because "Current User" is resolved through
// the ProcessUser set there.
class PermissionArgumentsTest : public PermissionsStepTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(PermissionArgumentsTest, AreTheGoldenText) {
    // Calls the text builder directly, so the paths in the table need not exist and no helper is
    // run.
    EXPECT_EQ(installer::PermissionItemArguments(GetParam().item), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PermissionArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Folder", Item("FOLDER", "C:\\App\\Data", "Users", "GRANT (ADD TO)", "Read & Execute"),
                      "-on \"C:\\App\\Data\" -ot file -actn ace -ace \"n:S-1-5-32-545;p:read_ex;m:grant;s:y;w:dacl\""},
        ArgumentsCase{"File", Item("FILE", "C:\\App\\a.ini", "PC\\Jane", "SET (REPLACE WITH)", "CHANGE"),
                      "-on \"C:\\App\\a.ini\" -ot file -actn ace -ace \"n:PC\\Jane;p:change;m:set;s:n;w:dacl\""},
        ArgumentsCase{"FileOrFolder", Item("File/Folder", "C:\\App", "everyone", "DENY", "WRITE"),
                      "-on \"C:\\App\" -ot file -actn ace -ace \"n:S-1-1-0;p:write;m:deny;s:y;w:dacl\""},
        ArgumentsCase{
            "Registry", Item("REGISTRY", "HKLM\\SOFTWARE\\Fenlo", "Power Users", "REVOKE", "FULL"),
            "-on \"HKLM\\SOFTWARE\\Fenlo\" -ot reg -actn ace -ace \"n:S-1-5-32-547;p:full;m:revoke;s:y;w:dacl\""},
        ArgumentsCase{
            "RegShort", Item("REG", "HKCU\\Software\\Fenlo", "Current User", "GRANT (ADD TO)", "List Folder"),
            "-on \"HKCU\\Software\\Fenlo\" -ot reg -actn ace -ace \"n:PC\\User;p:list_folder;m:grant;s:n;w:dacl\""},
        ArgumentsCase{
            "OtherWordsInLowerCase", Item("FOLDER", "C:\\App", "S-1-5-21-1-1001", "Merge", "Profile Plus"),
            "-on \"C:\\App\" -ot file -actn ace -ace \"n:S-1-5-21-1-1001;p:profile plus;m:merge;s:y;w:dacl\""},
        ArgumentsCase{"DriveRootKeepsItsBackslash", Item("FOLDER", "D:\\", "Users", "DENY", "FULL"),
                      "-on \"D:\\\\\" -ot file -actn ace -ace \"n:S-1-5-32-545;p:full;m:deny;s:y;w:dacl\""},
        ArgumentsCase{"QuoteInPathRefused",
                      Item("FOLDER", "C:\\App\" -actn restore -bckp \"C:\\x", "Users", "DENY", "FULL"), ""},
        ArgumentsCase{"QuoteInTrusteeRefused", Item("FOLDER", "C:\\App", "Users;p:full\" -rec \"yes", "DENY", "FULL"),
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionsStepTest, TheHelperGetsEachValueAsOneArgument) {
    WithScriptedHelper(0);
    // Without a backup the change is the helper's one run, so the recorded arguments and output
    // number 1 both belong to it.
    installer::Setup.ACLNOAUTORESTORE = true;
    const auto log =
        Run({Item("FOLDER", "C:\\Program Files (x86)\\Fenlo\\Velquin\\Data", "Users", "GRANT (ADD TO)", "FULL")});
    // The quotes are gone and the path with its blanks is still one argument. The -log pair is on
    // the real command line but not in the command text that the log shows below.
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"-on", kData, "-ot", "file", "-actn", "ace", "-ace",
                                                     "n:S-1-5-32-545;p:full;m:grant;s:y;w:dacl", "-log",
                                                     Temp() + "\\Qorm-SetACLoutput1.dat"}));
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  " - BEGIN ACLITEM (Security Permissions) Processing",
                  " - Attempting to modify security permissions with these settings: -on \"" + kData +
                      "\" -ot file -actn ace -ace \"n:S-1-5-32-545;p:full;m:grant;s:y;w:dacl\"",
                  " - Success modifying security permissions", " - END ACLITEM (Security Permissions) Processing"}));
    EXPECT_TRUE(AclLines().empty()) << "ACLNOAUTORESTORE: nothing to restore";
}

TEST_F(PermissionsStepTest, TheRealHelperBacksUpAppliesAndTheRecordRestores) {
    WithUninstaller();
    // Taken before the run, as the state the restore at the end has to reach again.
    const std::string before = Dacl(kData);
    const auto log = Run({Item("FOLDER", kData.c_str(), "Users", "SET (REPLACE WITH)", "CHANGE")});
    EXPECT_TRUE(std::find(log.begin(), log.end(), " - Success backing up security permissions") != log.end());
    EXPECT_TRUE(std::find(log.begin(), log.end(), " - Success modifying security permissions") != log.end());
    // In SDDL this is an allow entry for the built-in Users (BU) that files and subfolders inherit
    // (OICI); 0x1301bf is the mask that CHANGE stands for.
    EXPECT_NE(Dacl(kData).find("(A;OICI;0x1301bf;;;BU)"), std::string::npos) << Dacl(kData);
    // The backup lies under the program folder and not in the temp folder, since the uninstall
    // needs it long after this run.
    const std::string backup = kProgram + "\\UninstData\\qormaclrest1.dat";
    // The restore line does not name the changed folder: "dummy entry" fills the -on value, and
    // the object to restore comes from the backup file.
    EXPECT_EQ(AclLines(),
              (std::vector<std::string>{"-on \"dummy entry\" -ot file -actn restore -bckp \"" + backup + "\""}));
    // The backup and its folder are made by the step itself, so both must be recorded for the
    // uninstall to know of them.
    EXPECT_EQ(InstallRecords.ExtraUninstallFiles, (std::vector<std::string>{backup}));
    EXPECT_EQ(InstallRecords.CreatedFolders, (std::vector<std::string>{kProgram + "\\UninstData"}));
    EXPECT_FALSE(Exists(Temp() + "\\Qorm-SetACLoutput1.dat"));
    // What the uninstall runs puts the folder back.
    ASSERT_TRUE(installer::RunAndWait("\"" + Temp() + "\\Qorm-SetACL.exe\" " + AclLines()[0], 0));
    EXPECT_EQ(installer::LastExitCode, 0u);
    EXPECT_EQ(Dacl(kData), before);
}

// Undoing the latest change first matters where items touch the same tree, as Data and Data\Sub do
// here: each backup shows the state its own change found, so going backwards ends at the first
// state.
TEST_F(PermissionsStepTest, RestoreLinesComeLastItemFirstThenTheUninstallItemsInOrder) {
    WithUninstaller();
    // Makes the Sub folder exist, so that the third item has something to back up.
    machine_.WriteFile(kData + "\\Sub\\x", "x");
    // The two uninstall items take no backup and no number, so the third item gets backup 2. Their
    // time is written "Uninstall" and "UNINSTALL", and both spellings count. A custom line is kept
    // word for word: its n:Users is not turned into a SID, unlike the trustee of the second item.
    Run({Item("FOLDER", kData.c_str(), "Users", "GRANT (ADD TO)", "READ"),
         Item("FOLDER", "C:\\Later", "Users", "DENY", "WRITE", "Uninstall"),
         Item("FOLDER", (kData + "\\Sub").c_str(), "Guests", "DENY", "FULL"), [] {
             AclItem custom;
             custom.Name = "CUSTOM";
             custom.ACLWHEN = "UNINSTALL";
             custom.ACLCUSTOMLINE = "-on \"C:\\Later\" -ot file -actn ace -ace \"n:Users;p:read\"";
             return custom;
         }()});
    const std::string restore =
        "-on \"dummy entry\" -ot file -actn restore -bckp \"" + kProgram + "\\UninstData\\qormaclrest";
    EXPECT_EQ(AclLines(), (std::vector<std::string>{
                              restore + "2.dat\"", restore + "1.dat\"",
                              "-on \"C:\\Later\" -ot file -actn ace -ace \"n:S-1-5-32-545;p:write;m:deny;s:y;w:dacl\"",
                              "-on \"C:\\Later\" -ot file -actn ace -ace \"n:Users;p:read\""}));
}

// The scripted helper's exit code: what is logged, whether a notice follows and whether
// the backup's restore line is kept.
struct CodeCase {
    const char* name;
    // The scripted helper ends the backup run and the change run with this same code.
    int exitCode;
    // Also switches the backup off, see the test body, so such a case has no restore line to keep.
    bool accessDeniedInOutput;
    const char* logged;
    bool notice;
    // True for codes 0 and 12: after either, the backup still counts as made. Codes 6 and 42 drop
    // its restore line.
    bool restoreKept;
};

class HelperCodeTest : public PermissionsStepTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(HelperCodeTest, DecidesTheOutcome) {
    const CodeCase& c = GetParam();
    WithScriptedHelper(c.exitCode);
    // Output 1 is the backup's, output 2 the change's... both runs get the scripted code;
    // "access is denied" is only in the change's output.
    if (c.accessDeniedInOutput) machine_.WriteFile(Temp() + "\\Qorm-SetACLoutput1.dat", "ERROR: Access is denied.");
    // Without a backup the change is the first run and its output is number 1, the file prepared
    // above.
    installer::Setup.ACLNOAUTORESTORE = c.accessDeniedInOutput;
    const auto log = Run({Item("FOLDER", kData.c_str(), "Users", "DENY", "FULL")});
    // On a failure this shows the line before END, which is where the outcome of the last item
    // stands.
    EXPECT_TRUE(std::find(log.begin(), log.end(), c.logged) != log.end()) << log[log.size() - 2];
    // One notice at most, even where the backup and the change both end with an error code.
    EXPECT_EQ(Notices().size(), c.notice ? 1u : 0u);
    if (c.notice) {
        EXPECT_EQ(Notices()[0],
                  "Notice: There was a problem setting security permissions on your computer. Install will continue, "
                  "but be advised that the program may not be installed correctly or operate as intended.");
    }
    EXPECT_EQ(AclLines().size(), c.restoreKept ? 1u : 0u);
    // The output file is removed whatever the outcome was.
    EXPECT_FALSE(Exists(Temp() + "\\Qorm-SetACLoutput1.dat"));
}

// In AccessDeniedInTheOutput the helper ends with 0, yet the step reports 99: the text in its
// output outweighs the exit code. An unlisted code such as 42 is logged as a possible problem,
// without an explanation in brackets.
INSTANTIATE_TEST_SUITE_P(
    Table, HelperCodeTest,
    ::testing::Values(
        CodeCase{"Success", 0, false, " - Success modifying security permissions", false, true},
        CodeCase{"AccessDeniedInTheOutput", 0, true,
                 " - ERROR: Unable to modify security permissions - return error code: 99 (access is denied)", true,
                 false},
        CodeCase{"PrivilegeNotEnabled", 12, false,
                 " - ERROR: Unable to modify security permissions - return error code: 12 (privilege could not be "
                 "enabled)",
                 true, true},
        CodeCase{"TrusteeNotFound", 6, false,
                 " - ERROR: Unable to modify security permissions - return error code: 6 (The SID for a trustee could "
                 "not be found)",
                 true, false},
        CodeCase{"UnknownCode", 42, false,
                 " - ERROR: Possible problem modifying security permissions - return error code: 42", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionsStepTest, AQuoteInThePathChangesNothingAndIsReported) {
    // A helper that would succeed is in place, so empty arguments can only come from the item
    // being refused.
    WithScriptedHelper(0);
    // Put between quotes as it stands, this path would end at C:\App and its remainder would reach
    // the helper as further switches.
    const auto log = Run({Item("FOLDER", "C:\\App\" -actn restore -bckp \"C:\\evil.dat", "Users", "DENY", "FULL")});
    EXPECT_TRUE(Arguments().empty()) << "the helper never ran";
    EXPECT_EQ(log[1],
              " - ERROR: The path or trustee of a security permissions item holds a double quote.  Item skipped.");
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(PermissionsStepTest, WithoutTheHelperNothingIsChangedAndTheUserIsTold) {
    // Neither helper is set up, so extraction has no uninstaller to work from.
    const auto log = Run({Item("FOLDER", kData.c_str(), "Users", "DENY", "FULL")});
    EXPECT_EQ(
        log[1],
        " - ERROR: ACLITEM preparation failed.  The uninstaller was unable to extract the Qorm-SetACL.exe program "
        "to the temp folder.  Further ACLITEM processing suspended.");
    // BEGIN, the error and END: the item itself is not tried and leaves no line.
    EXPECT_EQ(log.size(), 3u);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "Notice: Be advised that there was a problem setting security permissions"));
    EXPECT_TRUE(AclLines().empty());
    installer::Globals.SilentMode = 2;
    // Clears the notice of the first run; otherwise the check after the second run would still
    // find it.
    ForgetNotices();
    Run({Item("FOLDER", kData.c_str(), "Users", "DENY", "FULL")});
    EXPECT_TRUE(Notices().empty()) << "no notice in a very silent install";
}

TEST_F(PermissionsStepTest, TheUsersHiveIsChangedAsTheLoggedOnUser) {
    WithUninstaller();
    // Two accounts with different SIDs: HKEY_CURRENT_USER of the elevated process is the Admin's
    // hive, while the item is meant for Jane's.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    Reload();
    HKEY key = nullptr;
    // HKEY_USERS with Jane's SID is the same place as her own HKEY_CURRENT_USER, so the test can
    // prepare and check it without acting as her.
    ASSERT_EQ(RegCreateKeyEx(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Fenlo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              0);
    RegCloseKey(key);
    HANDLE token = nullptr;
    // The step runs the helper with this token, so it has to be in Impersonation before Run and is
    // closed only at the end of the test.
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    installer::Impersonation.UserToken = token;
    installer::Impersonation.LoggedOnUser = "PC\\Jane";
    installer::Impersonation.UserTempFolder = "C:\\Users\\Jane\\AppData\\Local\\Temp";
    // The backup is first written here, so the folder must exist on the host.
    std::filesystem::create_directories(machine_.Host(installer::Impersonation.UserTempFolder));
    installer::Globals.ImpersonationInstall = true;

    const auto log = Run({Item("REG", "HKEY_CURRENT_USER\\Software\\Fenlo", "Current User", "GRANT (ADD TO)", "READ")});
    // Twice, because the backup and the change are separate helper runs and both are made as the
    // user.
    EXPECT_EQ(std::count(log.begin(), log.end(), " - Performing as non-admin"), 2) << Log();
    EXPECT_TRUE(std::find(log.begin(), log.end(), " - Success modifying security permissions") != log.end());
    // KR is read access to a key. The trustee is Jane's SID, so "Current User" means the logged-on
    // user here and not the account of the process.
    EXPECT_NE(Dacl("HKEY_USERS\\S-1-5-21-9-1001\\Software\\Fenlo", SE_REGISTRY_KEY).find("KR;;;S-1-5-21-9-1001)"),
              std::string::npos);
    const std::string backup = kProgram + "\\UninstData\\qormaclrest1.dat";
    // The <IMP> mark is all that sets this line apart from the restore line of a plain run.
    EXPECT_EQ(AclLines(),
              (std::vector<std::string>{"<IMP>-on \"dummy entry\" -ot file -actn restore -bckp \"" + backup + "\""}));
    EXPECT_TRUE(Exists(backup)) << "the user's backup is taken over";
    // Together with the check above this shows a move: the helper writes the backup to the user's
    // temp folder, as a standard user cannot write under Program Files, and the step then takes it
    // to UninstData.
    EXPECT_FALSE(Exists(installer::Impersonation.UserTempFolder + "\\qormaclrest1.dat"));
    installer::CloseUserToken();
}

}  // namespace
