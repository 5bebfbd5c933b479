// The uninstaller's start in this process: its command line, the start checks and the
// one-shot modes.
#include <gtest/gtest.h>

#include "StartFixture.h"
#include "installer/common/VbError.h"
#include "uninstaller/start/QuestionLoad.h"
#include "uninstaller/state/UninstallCommandLine.h"
#include "uninstaller/start/UninstallStart.h"
#include "win32/Dialogs.h"
#include "win32/MessageBox.h"
#include "win32/Restart.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace {

using namespace uninstalltest;
using uninstaller::ReadUninstallSwitches;

// Follows an uninstaller start from its command line to its exit code, in three layers: the switch
// reader alone, the checks made by LoadQuestion, and whole starts through Main. Two tables drive
// the parameterized tests, one row to a test; the single tests set up their own definition text,
// command text and message box answers. Code that may end the program goes through Run, which
// yields the exit code, or no value when the body simply returns. Notices and message boxes are
// recorded, so anything that must answer or replace one is set before the start runs.
struct SwitchCase {
    const char* name;
    const char* line;
    const char* file;
    // The rows fill these five flags by position, so a new flag in the middle would silently shift
    // the values of every row.
    bool automatic, noSystemRestore, noRegistry, workingCopy, afterRestart;
};

class CommandLines : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLines, SplitIntoFileAndSwitches) {
    const SwitchCase& c = GetParam();
    const auto s = ReadUninstallSwitches(c.line);
    EXPECT_EQ(s.DefinitionFile, c.file);
    EXPECT_EQ(s.Auto, c.automatic);
    EXPECT_EQ(s.NoSystemRestore, c.noSystemRestore);
    EXPECT_EQ(s.NoRegistry, c.noRegistry);
    EXPECT_EQ(s.WorkingCopy, c.workingCopy);
    EXPECT_EQ(s.AfterRestart, c.afterRestart);
}

// The expected file shows where the path stops. "/NS" and "/LOG" set directly after the path stay
// in it: "C:\V\Qormun.dat /NS /PP" gives "C:\V\Qormun.dat /NS" with the flag still set, while
// after "/auto" the same switch leaves the path alone. "/PP" without a blank before it is cut from
// the path but does not count as the switch.
const SwitchCase kSwitchCases[] = {
    {"Nothing", "", "", false, false, false, false, false},
    {"PathOnly", " C:\\Program Files\\V\\Qormun.dat ", "C:\\Program Files\\V\\Qormun.dat", false, false, false, false,
     false},
    {"QuotedPathWithBlanks", "\"C:\\Program Files\\V\\Qormun.dat\" /AUTO", "C:\\Program Files\\V\\Qormun.dat", true,
     false, false, false, false},
    {"AutoAndWorkingCopy", "C:\\V\\Qormun.dat /AUTO /PP", "C:\\V\\Qormun.dat", true, false, false, true, false},
    {"NoSystemRestoreStaysInThePath", "C:\\V\\Qormun.dat /NS /PP", "C:\\V\\Qormun.dat /NS", false, true, false, true,
     false},
    {"NoRegistryBeforeLogCounts", "C:\\V\\Qormun.dat /LOG /NR", "C:\\V\\Qormun.dat /LOG", false, false, true, false,
     false},
    {"AnyCase", "c:\\v\\qormun.dat /auto /ns /nr", "c:\\v\\qormun.dat", true, true, true, false, false},
    {"PpWithoutBlankIsNoWorkingCopy", "C:\\V\\Qormun.dat/PP", "C:\\V\\Qormun.dat", false, false, false, false, false},
    {"AfterRestart", "/PROCUN /PROCREG:C:\\Program Files\\V", "/PROCUN /PROCREG:C:\\Program Files\\V", false, false,
     false, false, true},
};

// GoogleTest builds the test name from this text, so a row's name must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLines, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switches match in any case, but the folder must come back as typed. It also runs on past the
// blank in "Program Files".
TEST(CommandLine, TheAfterRestartFolderKeepsItsCase) {
    const auto s = ReadUninstallSwitches("/PROCUN /PROCREG:C:\\Program Files\\Velquin");
    EXPECT_EQ(s.AfterRestartFolder, "C:\\Program Files\\Velquin");
    EXPECT_TRUE(s.OwnList);
}

// ---- Start checks ------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    std::vector<std::string> info;
    std::vector<std::string> misc;
    // Changes the test machine's profile before the start, so the checks see the changed system.
    std::function<void(win32::SystemProfile&)> machine;
    bool automatic;
    std::optional<int> code;  // none: the checks pass
    // Null means that no notice may appear at all.
    const char* caption;
};

// StartFixture is already a GoogleTest test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in the Test base a second time.
class StartChecks : public StartFixture, public ::testing::WithParamInterface<CheckCase> {};

void Standard(win32::SystemProfile&) {}
void Windows32(win32::SystemProfile& p) { p.windows64 = false; }
void NotAdministrator(win32::SystemProfile& p) { p.processUser.administrator = false; }
// The process runs as Admin while the logged-on user is left as another account, now without
// administrator rights. That difference is what the XP rows are about.
void WindowsXpAdminForUser(win32::SystemProfile& p) {
    p.version = win32::OsVersion{5, 1, 2600, 2, "Service Pack 3", 3, 0, 0x0100, 1};
    p.processUser = {"Admin", "PC", "S-1-5-21-1-2-3-500", true, "C:\\Documents and Settings\\Admin"};
    p.loggedOnUser.administrator = false;
}
// The account lacks administrator rights on purpose: on the standard system "ADMINREQ:1" then ends
// with 2, so a pass here shows that the check was not made.
void Windows98(win32::SystemProfile& p) {
    p.version = win32::OsVersion{4, 10, 2222, 1, "", 0, 0, 0, 1};
    p.windows64 = false;
    p.processUser.administrator = false;
}

TEST_P(StartChecks, RefuseOrPass) {
    const CheckCase& c = GetParam();
    win32::EditSystemProfile(c.machine);
    WriteDefinition(DefinitionText(c.info, c.misc));
    // LoadQuestion is called without Main, so the test puts the command line into the state
    // itself. An automatic row gives the definition path followed by " /AUTO /PP".
    uninstaller::State.CommandText = kDefinition + (c.automatic ? " /AUTO" : "") + " /PP";
    EXPECT_EQ(Run(uninstaller::LoadQuestion), c.code);
    if (c.caption) {
        // Has to stop the test on a mismatch, because the next line reads the first element.
        ASSERT_EQ(ShownNotices().size(), 1u);
        EXPECT_EQ(ShownNotices()[0].caption, c.caption);
    } else {
        EXPECT_TRUE(ShownNotices().empty());
    }
}

// "/AUTO" does not silence the 64-bit and administrator refusals: they still show their notice and
// end with 2. The other-user refusal on XP differs: it ends a manual start with 2, but lets an
// automatic one go on, and also a manual one whose definition has "ADMINREQ:1".
const CheckCase kCheckCases[] = {
    {"PlainPasses", {}, {}, Standard, false, std::nullopt, nullptr},
    {"SixtyFourBitOn32BitWindows", {"64BITMODE:1"}, {}, Windows32, false, 2, "Error: 64-bit OS required"},
    {"SixtyFourBitOn32BitWindowsAutomatic", {"64BITMODE:2"}, {}, Windows32, true, 2, "Error: 64-bit OS required"},
    {"AdministratorRequired", {"ADMINREQ:1"}, {}, NotAdministrator, false, 2, "Error: Administrator Required"},
    {"AdministratorRequiredAutomatic", {"ADMINREQ:1"}, {}, NotAdministrator, true, 2, "Error: Administrator Required"},
    {"ShellAdministratorRequired", {"ADMREQTHREAD:1"}, {}, NotAdministrator, false, 2, "Error: Administrator Required"},
    {"AdministratorForAnotherUserOnXp", {}, {}, WindowsXpAdminForUser, false, 2, "Error: Administrator Not Allowed"},
    {"AdministratorForAnotherUserOnXpAutomaticGoesOn", {}, {}, WindowsXpAdminForUser, true, std::nullopt, nullptr},
    {"AdministratorRequiredIsNoRefusalOnXpForAnotherUser",
     {"ADMINREQ:1"},
     {},
     WindowsXpAdminForUser,
     false,
     std::nullopt,
     nullptr},
    {"Windows98ChecksOnly64Bit", {"ADMINREQ:1", "ADMREQTHREAD:1"}, {}, Windows98, false, std::nullopt, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartChecks, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StartTest : public StartFixture {};

// Installed by another account with a permission set as that user: the uninstaller warns.
TEST_F(StartTest, AnotherInstallingUserIsAWarningWhoseNoEndsWith2) {
    WriteDefinition(DefinitionText({"LOGGEDON_USER_ACCOUNT:PC\\Other"}, {"ACLCUSTOMLINE:-on C:\\P -ot file <IMP>"}));
    uninstaller::State.CommandText = kDefinition + " /PP";
    // The answer is set in advance, since the box opens and closes inside LoadQuestion.
    win32test::AnswerMessageBox(IDNO);
    EXPECT_EQ(Run(uninstaller::LoadQuestion), 2);
    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].request.caption, "Warning!");
    EXPECT_NE(win32test::MessageBoxes()[0].request.text.find("following user: PC\\Other, but you are user: PC\\User."),
              std::string::npos);
    // Drops the first box and its answer, so that the second start over the same definition sees
    // just the Yes.
    win32test::ResetModals();
    win32test::AnswerMessageBox(IDYES);
    EXPECT_EQ(Run(uninstaller::LoadQuestion), std::nullopt);
}

TEST_F(StartTest, TheSameInstallingUserOrAutomaticModeIsNotWarned) {
    // The account differs from PC\User in case and has blanks around it, yet must count as the
    // same user.
    WriteDefinition(DefinitionText({"LOGGEDON_USER_ACCOUNT: pc\\user "}, {"ACLCUSTOMLINE:-on C:\\P <IMP>"}));
    uninstaller::State.CommandText = kDefinition + " /PP";
    EXPECT_EQ(Run(uninstaller::LoadQuestion), std::nullopt);
    WriteDefinition(DefinitionText({"LOGGEDON_USER_ACCOUNT:PC\\Other"}, {"ACLCUSTOMLINE:-on C:\\P <IMP>"}));
    uninstaller::State.CommandText = kDefinition + " /AUTO /PP";
    EXPECT_EQ(Run(uninstaller::LoadQuestion), std::nullopt);
    // Covers both starts, as nothing was reset between them.
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(StartTest, AfterRestartNeverReachesTheQuestion) {
    WriteDefinition(DefinitionText({}));
    bool asked = false;
    // The hook refers to a local variable; the fixture's destructor clears the forms, so it cannot
    // be called after the test is gone.
    uninstaller::SetUninstallerForms({.ShowQuestion = [&] { asked = true; }});
    EXPECT_EQ(Run([] { uninstaller::Main(kDefinition + " /PP /PROCREG:" + kProgram); }), 0);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(ShownNotices().empty());
}

TEST_F(StartTest, WithoutADefinitionTheWorkingCopyExplainsItselfAndGoesAtRestart) {
    // The program has to appear to run from the temp folder, because the pending operation checked
    // below names its own image path.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kTemp + "\\Uninstall-Velquin.exe"; });
    EXPECT_EQ(Run([] { uninstaller::Main(" /PP"); }), 0);
    ASSERT_EQ(ShownNotices().size(), 1u);
    EXPECT_EQ(ShownNotices()[0].text,
              "Qorm Setup Uninstall Module.  Do NOT delete this program as it is most likely used by one or more "
              "programs on your computer for uninstall functionality.");
    EXPECT_EQ(ShownNotices()[0].caption, "Qorm Setup v1.0 Uninstall Module");
    const auto pending = win32::PendingFileOperations();
    ASSERT_EQ(pending.size(), 1u);
    // Compared without regard to case, as Windows paths are.
    EXPECT_TRUE(win32::EqualsNoCase(pending[0].source, kTemp + "\\Uninstall-Velquin.exe")) << pending[0].source;
    EXPECT_EQ(pending[0].target, "");
}

TEST_F(StartTest, AnAfterRestartListNamedAfterTheProgramKeepsItForThatPass) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kTemp + "\\Uninstall-Velquin.exe"; });
    // The list's name ends in the program's file name without ".exe". This file is the one
    // difference from the start above, so it alone keeps the program from being scheduled for
    // removal.
    machine_.WriteFile(kTemp + "\\Qormregisf-Uninstall-Velquin.dat", "");
    EXPECT_EQ(Run([] { uninstaller::Main(" /PP"); }), 0);
    EXPECT_TRUE(win32::PendingFileOperations().empty());
}

// A form raises an error the start does not expect (the drawing classes raise numbered
// ones): "/AUTO" ends as a failed removal, which its caller reads as "not removed";
// a start a person made ends as its other errors do.
TEST_F(StartTest, AnUnexpectedErrorEndsAnAutomaticStartAsAFailedRemoval) {
    // With no definition on the command line the start comes to its notice, so the notice is a
    // handy place to raise the error.
    uninstaller::SetNotice2Form([](const std::string&, const std::string&) {
        throw installer::VbError{480, "Can't create AutoRedraw image", "QormUninstaller.ctlProgressBar"};
    });
    EXPECT_EQ(Run([] { uninstaller::Main(" /AUTO /PP"); }), 2);
    EXPECT_EQ(Run([] { uninstaller::Main(" /PP"); }), 0);
}

}  // namespace
