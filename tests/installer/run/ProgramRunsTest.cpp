// Starting programs: the command's parts, exact arguments, exit codes and regsvr32.
#include "installer/run/ProgramRuns.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/CommandLineParts.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/InstallRunState.h"
#include "win32/Clock.h"
#include "win32/Shell.h"

namespace {

struct SplitCase {
    const char* name;
    const char* command;
    // Without the closing backslash. A command that names no folder gives the program's name here
    // too, as in NoFolder.
    const char* folder;
    const char* fileName;
    const char* program;
    const char* arguments;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, FourParts) {
    const auto parts = installer::SplitCommandLine(GetParam().command);
    EXPECT_EQ(parts.Folder, GetParam().folder);
    EXPECT_EQ(parts.FileName, GetParam().fileName);
    EXPECT_EQ(parts.Program, GetParam().program);
    EXPECT_EQ(parts.Arguments, GetParam().arguments);
}

// The cut comes after the extension, whatever its case, and not at the first blank: "C:\a
// b\run.BAT x" gives the program C:\a b\run.BAT and the argument x. In the quoted form the opening
// quote stays with the folder and program, while the closing one starts the arguments, so joining
// the two parts again gives a correctly quoted command.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"FolderAndSwitch", "C:\\Tools\\setup.exe /q", "C:\\Tools", "setup.exe", "C:\\Tools\\setup.exe", "/q"},
        SplitCase{"NoFolder", "setup.exe /q", "setup.exe", "setup.exe", "setup.exe", "/q"},
        SplitCase{"BatchFile", "C:\\a b\\run.BAT x", "C:\\a b", "run.BAT", "C:\\a b\\run.BAT", "x"},
        SplitCase{"QuotedKeepsItsQuote", "\"C:\\a b\\p.exe\" -v", "\"C:\\a b", "p.exe", "\"C:\\a b\\p.exe", "\" -v"},
        SplitCase{"DocumentFollowedByBlank", "C:\\Docs\\read me.txt now", "C:\\Docs", "read me.txt",
                  "C:\\Docs\\read me.txt", "now"},
        SplitCase{"NoExtension", "C:\\Docs\\readme", "C:\\Docs", "readme", "C:\\Docs\\readme", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ProgramRunsTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override {
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, "C:\\Tools\\Echo Args.exe");
        // Put in System32 only; the regsvr32 test counts on SysWOW64 having none.
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, "C:\\Windows\\System32\\regsvr32.exe");
    }
    // The code stays in force for later runs in the same test until it is written anew. Without a
    // call the program ends with 0.
    void ExitWith(int code) { machine_.WriteFile("C:\\exitcode.txt", std::to_string(code)); }
    // Holds the latest run alone, one argument to a line.
    std::string Arguments() const { return machine_.ReadFile("C:\\arguments.txt"); }
};

TEST_F(ProgramRunsTest, ArgumentsArriveExactlyAsWrittenWithoutAShell) {
    // A value read from the registry goes into the command as it stands.
    installer::CreateRegistryKey("SOFTWARE\\Fenlo", HKEY_CURRENT_USER);
    installer::SetRegistryValue(HKEY_CURRENT_USER, "SOFTWARE\\Fenlo", "Path", "x & del C:\\*.* %TEMP%", 0, REG_SZ);
    // Does more than test: it also leaves the value's text in RegistryValue, which the next line
    // reads, so the two must stay in this order.
    ASSERT_TRUE(installer::RegValueExists(HKEY_CURRENT_USER, "SOFTWARE\\Fenlo", "Path"));
    const std::string value = installer::RegistryValue.Text;
    // The program's path is unquoted although it holds a blank, so it has to be found by its
    // extension. A command shell would take & as the start of a second command and expand %TEMP%;
    // here both must arrive as plain text.
    ASSERT_TRUE(installer::RunAndWait("C:\\Tools\\Echo Args.exe \"a b\" say\\\"hi\\\" 100% " + value, 0));
    EXPECT_EQ(Arguments(), "a b\nsay\"hi\"\n100%\nx\n&\ndel\nC:\\*.*\n%TEMP%\n");
    EXPECT_EQ(installer::LastExitCode, 0u);
    EXPECT_EQ(installer::Setup.REBOOT, 0);
}

TEST_F(ProgramRunsTest, ExitCode3010AsksForARestartAndOthersReachTheCaller) {
    // 3010 is the Windows code for success with a restart still needed.
    ExitWith(3010);
    EXPECT_TRUE(installer::RunAndWait("\"C:\\Tools\\Echo Args.exe\" /quiet", -1));
    EXPECT_EQ(installer::LastExitCode, 3010u);
    EXPECT_EQ(installer::Setup.REBOOT, 1);
    EXPECT_EQ(Arguments(), "/quiet\n");

    // Reset by hand, so that the check after the next run shows that code 2 does not ask for a
    // restart.
    installer::Setup.REBOOT = 0;
    ExitWith(2);
    // True means that the program was started and waited for, not that it succeeded; its verdict
    // is in LastExitCode. The missing program below gives false.
    EXPECT_TRUE(installer::RunAndWait("C:\\Tools\\Echo Args.exe", -1));
    EXPECT_EQ(installer::LastExitCode, 2u);
    EXPECT_EQ(installer::Setup.REBOOT, 0);

    EXPECT_FALSE(installer::RunAndWait("C:\\Tools\\Missing.exe /q", -1));
}

TEST_F(ProgramRunsTest, TheOldUninstallersRunMovesTheWizardOnOnceAfterAPause) {
    // With auto-advance, waiting moves this clock on by itself, so the pauses are measured without
    // the test really taking seconds.
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    int ticks = 0;
    installer::SetProgressBarHook([&] { ++ticks; });
    installer::RunState.ShowProgressBar = true;
    installer::OsInfo.OsMajorVersion = 6;
    // A tick of 1 marks the upgrade's first run as still to come. That run pauses, moves the
    // progress bar and sets the tick to 2, after which later runs go through without either.
    installer::RunState.UpgradeProgressTick = 1;
    auto start = win32::NowMillis();
    EXPECT_TRUE(installer::RunAndWait("C:\\Tools\\Echo Args.exe /AUTO", -1));
    EXPECT_GE(win32::NowMillis() - start, 3000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(installer::RunState.UpgradeProgressTick, 2);

    start = win32::NowMillis();
    EXPECT_TRUE(installer::RunAndWait("C:\\Tools\\Echo Args.exe /AUTO", -1));
    EXPECT_LT(win32::NowMillis() - start, 2000) << "only the upgrade's first run pauses";
    EXPECT_EQ(ticks, 1);

    // Before Windows 5 the pause is a plain two-second sleep; without a progress bar
    // nothing moves, but the tick is spent all the same.
    installer::OsInfo.OsMajorVersion = 4;
    installer::RunState.ShowProgressBar = false;
    installer::RunState.UpgradeProgressTick = 1;
    start = win32::NowMillis();
    EXPECT_TRUE(installer::RunAndWait("C:\\Tools\\Echo Args.exe /AUTO", -1));
    EXPECT_GE(win32::NowMillis() - start, 2000);
    EXPECT_LT(win32::NowMillis() - start, 3000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(installer::RunState.UpgradeProgressTick, 2);
    // The hook refers to the local counter, so it has to be removed before that counter goes out
    // of scope.
    installer::SetProgressBarHook(nullptr);
}

// The registration calls differ from RunAndWait in what true means: here a non-zero exit code such
// as 5 gives false, even though the program ran.
TEST_F(ProgramRunsTest, RegSvr32GetsTheLibraryInQuotesAndItsExitCodeDecides) {
    EXPECT_TRUE(installer::RegSvr32Register("C:\\Windows\\System32", "C:\\Program Files\\x.dll"));
    EXPECT_EQ(Arguments(), "/s\nC:\\Program Files\\x.dll\n");
    ExitWith(5);
    EXPECT_FALSE(installer::RegSvr32Unregister("C:\\Windows\\System32", "C:\\Program Files\\x.dll"));
    EXPECT_EQ(Arguments(), "/u\n/s\nC:\\Program Files\\x.dll\n");
    EXPECT_FALSE(installer::RegSvr32Register("C:\\Windows\\SysWOW64", "C:\\x.dll")) << "no regsvr32 there";
}

TEST_F(ProgramRunsTest, ShellStartsWaitOrElevate) {
    // Not a valid show value; the call replaces it through the reference with 1, the normal
    // window.
    int show = 999;
    ExitWith(3010);
    EXPECT_TRUE(installer::ShellExecuteAndWait(nullptr, "C:\\Tools\\Echo Args.exe", "one \"two three\"", "", true,
                                               false, show, true));
    EXPECT_EQ(show, 1);
    EXPECT_EQ(Arguments(), "one\ntwo three\n");
    EXPECT_EQ(installer::LastExitCode, 3010u);
    EXPECT_EQ(installer::Setup.REBOOT, 1);

    // The simulated user now refuses the elevation prompt.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevationAnswer = win32::ElevationAnswer::Decline; });
    show = 1;
    // A refused prompt means that nothing was started, so the call has to report failure.
    EXPECT_FALSE(installer::ShellExecuteAndWait(nullptr, "C:\\Tools\\Echo Args.exe", "", "", true, true, show, false));
    // An ASSERT because back() on an empty list is undefined. It also shows that the user was
    // asked, so the failure above came from the refusal.
    ASSERT_FALSE(win32::ElevationPrompts().empty());
    EXPECT_EQ(win32::ElevationPrompts().back(), "C:\\Tools\\Echo Args.exe");
}

}  // namespace
