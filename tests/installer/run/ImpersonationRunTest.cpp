// A failing impersonation in the middle of an install run ends through the run's
// fatal-error tail.
#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/Impersonation.h"
#include "win32/Processes.h"
#include "win32/Security.h"

namespace {

// Runs an install whose SETKEYVALUE item belongs under HKEY_CURRENT_USER while impersonation is
// on, and makes the impersonation call fail. Install() must then report exit code 30, leave one
// notice carrying the system's error number, and have closed the install log.
class ImpersonationRunTest : public runtest::InstallRunFixture {};

TEST_F(ImpersonationRunTest, APerUserItemThatCannotImpersonateEndsTheRunWith30) {
    machine_.WriteFile(runtest::kSetup + "\\Velquin.exe", "program");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}}}), std::nullopt);
    installer::SetKeyValueItem item;
    item.Key = "HKEY_CURRENT_USER\\SOFTWARE\\Fenlo";
    item.ValueName = "Path";
    item.Data = "x";
    item.ValueType = "STRING";
    item.Condition = installer::NoValueMarker;
    item.SourceLine = "SETKEYVALUE:HKEY_CURRENT_USER\\SOFTWARE\\Fenlo<VALUE>Path<TO>x";
    installer::Setup.SetKeyValues = {item};
    installer::Globals.ImpersonationInstall = true;
    // The user token is fetched before the failure is planted, so the run gets as far as
    // ImpersonateLoggedOnUser and fails there with 1314.
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &installer::Impersonation.UserToken));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["ImpersonateLoggedOnUser"] = 1314; });
    EXPECT_EQ(Install(), 30);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find("(Impersonate error: 1314)"), std::string::npos) << Notices()[0];
    EXPECT_FALSE(installer::InstallLogIsOpen());
    // The test opened the token itself, so it also closes it.
    installer::CloseUserToken();
}

}  // namespace
