/*
 * Checks the text that WriteLogHeader puts at the top of an install log. A test first runs
 * Prepare, then overrides the installer's global state, and only then calls Header, which opens
 * the log, writes the header from that state, closes the log and returns its text. The
 * expectations are substring searches with Holds, so the CRLFs inside an expected string also fix
 * which lines stand next to each other. The parameterised suites cover the kind of run and the
 * Windows version line; the plain tests cover the custom prerequisite results and the account
 * lines.
 */
#include "installer/run/LogHeader.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/AdminTests.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/run/LogSingleLine.h"
#include "win32/Clock.h"

namespace {

using runtest::Holds;
using runtest::kProgram;
using runtest::kSetup;

// Gives the header known values for the account, the install mode, the drive and the time, so that
// a test only has to change what it is about.
class LogHeaderTest : public runtest::InstallRunFixture {
protected:
    LogHeaderTest() {
        // The result is dropped because the call is made for the account name it leaves behind for
        // the "Running under account" line.
        installer::GetCurrentUserAccount();  // as the start checks do: "PC\User"
        installer::StartChecks.ProgramFilesFolder = "C:\\Program Files (x86)";
        installer::StartChecks.UsedInstallMode = 100;
        installer::Impersonation.LoggedOnUser = "PC\\User";
        installer::Install.IsLOAdmin = 1;
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            // The ull suffix is needed: 80 << 30 is 85,899,345,920, which does not fit in 32 bits.
            p.drives['C'] = win32::Drive{3, 80ull << 30, 20ull << 30};
            // A fixed time, so the header's stamp cannot tick over while the test compares.
            p.localTimeAtClockStart = 1'765'800'000;
        });
    }

    // As a member it is constructed before the constructor body above runs, so the virtual clock
    // already exists when the body sets the time it starts from.
    win32::VirtualClock clock_;

    // The header of the mode as it lands in a fresh log.
    std::string Header(installer::LogHeaderMode mode) {
        installer::OpenInstallLog({installer::Setup.NAME, kSetup, kProgram});
        installer::WriteLogHeader(mode);
        // Closed before Log() reads it, so the returned text is that of a finished log.
        installer::CloseInstallLog();
        return Log();
    }
};

// One run and what its header must and must not contain. The switches and the silent mode are set
// separately, so a case has to keep the two in step itself, as "/PASSIVE" with 1 and "/SILENT"
// with 2.
struct HeaderCase {
    const char* name;
    std::vector<std::string> programInfo;
    std::string switches;
    std::int16_t silentMode;
    std::string effectiveType;  // what the start dispatch made of TYPE; empty: as parsed
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

class LogHeaderCases : public LogHeaderTest, public ::testing::WithParamInterface<HeaderCase> {};

// The overrides come after Prepare, which has parsed the program information by then.
TEST_P(LogHeaderCases, WritesTheLinesOfTheRun) {
    const HeaderCase& c = GetParam();
    ASSERT_EQ(Prepare({runtest::ProgramInfo(c.programInfo)}), std::nullopt);
    installer::Globals.CommandSwitches = c.switches;
    installer::Globals.SilentMode = c.silentMode;
    // The parsed type and the effective one can differ: with TYPE:APPWITHUPGRADE the header still
    // names ApplicationWithUpgradeSupport, while an effective "Patch" means a version was found
    // and "Application" means none was.
    if (!c.effectiveType.empty()) installer::Setup.TYPE = c.effectiveType;
    // Filled in for every case, so UpgradeNotFound also shows that a name left here is not enough
    // to make the header report a found version.
    installer::RunState.OldVersionName = "Velquin 1.5";
    installer::RunState.OldVersionFolder = "C:\\Program Files (x86)\\Fenlo\\Old";
    const std::string header = Header(installer::LogHeaderMode::Full);
    for (const std::string& line : c.present) EXPECT_TRUE(Holds(header, line)) << line << "\n" << header;
    for (const std::string& line : c.absent) EXPECT_FALSE(Holds(header, line)) << line << "\n" << header;
}

// "VERY SILENT INSTALL!" contains "SILENT INSTALL!", so the Silent case rules out the plain form
// with a CRLF in front of it. The diagnostic case shows that /DIAG next to another switch gives
// the header of an ordinary installation. The last argument turns each case's name into the test's
// name, which is why the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Runs, LogHeaderCases,
    ::testing::Values(
        HeaderCase{"Passive",
                   {},
                   "/PASSIVE",
                   1,
                   "",
                   {"\r\nSILENT INSTALL!\r\n\r\n**PRELIMINARY INFO**"},
                   {"VERY SILENT", "***DIAGNOSTIC MODE***"}},
        HeaderCase{"Silent", {}, "/SILENT", 2, "", {"\r\nVERY SILENT INSTALL!\r\n\r\n"}, {"\r\nSILENT INSTALL!"}},
        HeaderCase{"DiagnosticWithOtherSwitchIsAnInstall",
                   {},
                   "/DIAG /SILENT",
                   2,
                   "",
                   {" - BEGIN Program Installation\r\n\r\n", "**PROGRAM INSTALLATION**\r\n\r\n"},
                   {"***DIAGNOSTIC MODE***", "*DLL INFORMATION*"}},
        HeaderCase{"UpgradeFound",
                   {"TYPE:APPWITHUPGRADE"},
                   "",
                   0,
                   "Patch",
                   {"Installation Type: ApplicationWithUpgradeSupport\r\nUpgrade Version FOUND: Velquin 1.5\r\n"
                    "Upgrade Version location: C:\\Program Files (x86)\\Fenlo\\Old\r\n"},
                   {"NO VERSIONS FOUND", "Patch Version"}},
        HeaderCase{"UpgradeNotFound",
                   {"TYPE:APPWITHUPGRADE"},
                   "",
                   0,
                   "Application",
                   {"Installation Type: ApplicationWithUpgradeSupport\r\nNO VERSIONS FOUND FOR UPGRADING\r\n"},
                   {"Upgrade Version FOUND"}},
        HeaderCase{"PatchOfAnInstall",
                   {"TYPE:PATCH"},
                   "",
                   0,
                   "",
                   {"Patch Version FOUND: Velquin 1.5\r\nPatch Version location: "},
                   {"Upgrade Version"}},
        HeaderCase{"StartedThroughTheUpdateModule",
                   {},
                   "/IU /IBS /PS /BS",
                   0,
                   "",
                   {"Started by the Qorm Setup Internet Update Module (with bootstrapper)\r\n"
                    "Run via the patch setup stub\r\n\r\nUsing the main setup bootstrapper\r\n"},
                   {}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// The service pack text is given raw, blanks included; the expected line has no CRLFs, as the test
// adds them.
struct VersionCase {
    const char* name;
    std::string windowsName;
    std::string servicePack;
    std::string line;
};

class VersionLineCases : public LogHeaderTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionLineCases, NamesTheWindowsVersion) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    // The same 5.1.2600 for each case, so the lines differ only through the name and the service
    // pack.
    installer::OsInfo.OsMajorVersion = 5;
    installer::OsInfo.OsMinorVersion = 1;
    installer::OsInfo.OsBuildNumber = 2600;
    installer::OsInfo.WindowsName = GetParam().windowsName;
    installer::OsInfo.OsServicePackText = GetParam().servicePack;
    // The CRLFs on both sides make this a match of the whole line, so a stray blank at its end
    // would fail.
    EXPECT_TRUE(Holds(Header(installer::LogHeaderMode::Full), "\r\n" + GetParam().line + "\r\n"));
}

// With a name, the numbers and the service pack go into parentheses behind it; without one they
// stand alone. The service pack text is trimmed: " Service Pack 3 " gives "(5.1.2600 Service Pack
// 3)", and two blanks give "(5.1.2600)" with no space before the bracket.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionLineCases,
    ::testing::Values(VersionCase{"NamedWithServicePack", "Windows XP Service Pack 3", " Service Pack 3 ",
                                  "OS Version: Windows XP Service Pack 3 (5.1.2600 Service Pack 3)"},
                      VersionCase{"NamedWithout", "Windows XP", "  ", "OS Version: Windows XP (5.1.2600)"},
                      VersionCase{"Unnamed", "", "Service Pack 2", "OS Version: 5.1.2600 Service Pack 2"}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// Writing the results also uses them up: the header empties CheckLog, so a later header has the
// heading but not the results.
TEST_F(LogHeaderTest, CustomResultsAreWrittenOnceAndTheShortHeaderEndsThere) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    installer::Setup.CustomPrerequisites.resize(2);
    // The count is a separate field and has to be kept equal to the vector's size by hand.
    installer::Setup.CustomPrerequisiteCount = 2;
    installer::Setup.CustomPrerequisites[0].CheckLog = "Custom prerequisite Tool: passed";
    // An empty result adds no line, so the expected text goes from the first result straight to
    // the blank line.
    installer::Setup.CustomPrerequisites[1].CheckLog = "";
    const std::string first = Header(installer::LogHeaderMode::UntilCustomResults);
    EXPECT_TRUE(
        Holds(first, "\r\n**CUSTOM PREREQUISITE CHECK RESULTS**\r\n\r\nCustom prerequisite Tool: passed\r\n\r\n"));
    // This title belongs to the part of the full header that follows the custom results, so its
    // absence shows that the short header stopped before it.
    EXPECT_FALSE(Holds(first, "PROGRAM INSTALLATION"));
    EXPECT_TRUE(installer::Setup.CustomPrerequisites[0].CheckLog.empty());

    // The line comes directly below the results heading, because the results were already taken by
    // the first header.
    installer::LogSingleLine("a single line");
    const std::string second = Log();
    EXPECT_TRUE(Holds(second, "**CUSTOM PREREQUISITE CHECK RESULTS**\r\n\r\na single line\r\n")) << second;
    EXPECT_FALSE(Holds(second, "Tool: passed"));
}

// Each override shows up in one of the lines: an empty logged-on user is written as "Unknown", and
// 2 in IsLOAdmin as "Admin status unknown".
TEST_F(LogHeaderTest, AccountLinesFollowTheChecks) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    installer::StartChecks.RunningAsAdmin = false;
    installer::StartChecks.AdminTreatedAsNonAdmin = true;
    installer::StartChecks.UsedInstallMode = 102;
    installer::Impersonation.LoggedOnUser = "";
    installer::Install.IsLOAdmin = 2;
    installer::Globals.ImpersonationInstall = true;
    EXPECT_TRUE(Holds(Header(installer::LogHeaderMode::Full),
                      "Running under account: PC\\User (Admin, but treating as Non-Admin)\r\n"
                      "Install started by: Unknown (Admin status unknown)\r\n"
                      "Impersonation Mode: Enabled\r\n"
                      "Installation Mode: NON-ADMIN INSTALL (admin treated as non-admin)\r\n\r\n"));
    // With the checks bypassed the account is no longer named, and "Installation Mode" follows it
    // directly: the "Install started by" and "Impersonation Mode" lines drop out although
    // impersonation is still switched on.
    installer::Setup.BYPASSADMINCHECK = true;
    EXPECT_TRUE(Holds(Header(installer::LogHeaderMode::Full),
                      "\r\nRunning under account: Unknown (Admin & User Checks Disabled)\r\nInstallation Mode: "));
}

}  // namespace
