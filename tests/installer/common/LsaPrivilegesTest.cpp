// Account rights changed through the LSA, the right names' spelling and the policy refresh.
#include "installer/common/LsaPrivileges.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"
#include "win32/Lsa.h"

namespace {

using Assignment = std::pair<std::string, std::string>;

// Changes account rights and refreshes the security policy on the simulated machine, then checks
// what the machine recorded rather than the return value alone. Accounts are given as a SID or a
// name, while assignments are looked up by SID and the exact spelling of the right, which this
// helper compares. The refresh table sets the system version in the installer's globals before the
// call. The remaining tests cover the text helpers for right names, byte buffers and the computer
// name.
bool Assigned(const std::string& sid, const std::string& right) {
    const auto all = win32::AccountRightAssignments();
    return std::find(all.begin(), all.end(), Assignment{sid, right}) != all.end();
}

class LsaPrivilegesTest : public runtest::RunFixture {};

// Known names are matched without regard to case. The last two lines pass one name in two
// spellings and get each back as given, since it is not among the known ones.
TEST_F(LsaPrivilegesTest, RightNamesTakeTheirWindowsSpellingAndUnknownOnesPassUnchanged) {
    EXPECT_EQ(installer::NormalizeRightName("seservicelogonright"), "SeServiceLogonRight");
    EXPECT_EQ(installer::NormalizeRightName("SETCBPRIVILEGE"), "SeTcbPrivilege");
    EXPECT_EQ(installer::NormalizeRightName("SeSyncAgentPrivilege"), "SeSyncAgentPrivilege");
    EXPECT_EQ(installer::NormalizeRightName("sesyncagentprivilege"), "sesyncagentprivilege");
}

TEST_F(LsaPrivilegesTest, ASidIsLookedUpAndItsAccountChanged) {
    // If the right were already assigned, the grant below would prove nothing.
    ASSERT_FALSE(Assigned("S-1-1-0", "SeServiceLogonRight"));
    EXPECT_TRUE(installer::SetAccountRight(true, "S-1-1-0", "SeServiceLogonRight"));
    EXPECT_TRUE(Assigned("S-1-1-0", "SeServiceLogonRight"));
    // The small "s" must still be read as a SID and reach the same account, or the right would
    // stay.
    EXPECT_TRUE(installer::SetAccountRight(false, "s-1-1-0", "SeServiceLogonRight"));
    EXPECT_FALSE(Assigned("S-1-1-0", "SeServiceLogonRight"));
}

TEST_F(LsaPrivilegesTest, ANameOfThisComputerIsChangedByItsSid) {
    const std::string user = win32::GetSystemProfile().processUser.sid;
    // Granted under the name with the computer in front and removed under the bare one: both must
    // lead to the same SID.
    EXPECT_TRUE(installer::SetAccountRight(true, "PC\\User", "SeBatchLogonRight"));
    EXPECT_TRUE(Assigned(user, "SeBatchLogonRight"));
    EXPECT_TRUE(installer::SetAccountRight(false, "User", "SeBatchLogonRight"));
    EXPECT_FALSE(Assigned(user, "SeBatchLogonRight"));
}

TEST_F(LsaPrivilegesTest, WhatCannotBeResolvedOrChangedGivesFalseAndLeavesTheRights) {
    const auto before = win32::AccountRightAssignments();
    // No such account: the policy is not even opened, so its failure would not show.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["LsaOpenPolicy"] = 0xC0000022; });
    EXPECT_FALSE(installer::SetAccountRight(true, "Nobody", "SeServiceLogonRight"));
    EXPECT_FALSE(installer::SetAccountRight(true, "S-1-5-21-9-9-9-4242", "SeServiceLogonRight"));
    EXPECT_FALSE(installer::SetAccountRight(true, "S-1-x", "SeServiceLogonRight"));
    // With the forced failure gone, the next two refusals have causes of their own: first a right
    // that does not exist, then a process that is not elevated.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });
    EXPECT_FALSE(installer::SetAccountRight(true, "Users", "SeNoSuchPrivilege"));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    EXPECT_FALSE(installer::SetAccountRight(true, "Users", "SeServiceLogonRight"));
    EXPECT_EQ(win32::AccountRightAssignments(), before);
}

struct RefreshCase {
    const char* name;
    DWORD major, minor;
    WORD servicePack;
    bool forUser, force;
    bool forced;  // the refresh the system saw
};

class RefreshTest : public runtest::RunFixture, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, ForcedOnlyWhereTheSystemKnowsIt) {
    const RefreshCase& c = GetParam();
    installer::OsInfo.OsMajorVersion = static_cast<std::int32_t>(c.major);
    installer::OsInfo.OsMinorVersion = static_cast<std::int32_t>(c.minor);
    installer::OsInfo.OsServicePackMajor = static_cast<std::int16_t>(c.servicePack);
    EXPECT_NE(installer::RefreshSecurityPolicy(c.forUser, c.force), 0);
    const auto refreshes = win32::PolicyRefreshes();
    // Where forcing is not possible, the request must still go out, once and unforced, instead of
    // being dropped.
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].machine, !c.forUser);
    EXPECT_EQ(refreshes[0].forced, c.forced);
}

// Forcing needs the request and a system that knows it: 5.1 does and 5.0 does not; 6.0 does from
// service pack 1 on. So Vista without a service pack gets a plain refresh from the same arguments
// that force one on Windows 7.
INSTANTIATE_TEST_SUITE_P(Table, RefreshTest,
                         ::testing::Values(RefreshCase{"Windows7User", 6, 1, 1, true, true, true},
                                           RefreshCase{"Windows7Machine", 6, 1, 1, false, true, true},
                                           RefreshCase{"NotAskedToForce", 6, 1, 1, true, false, false},
                                           RefreshCase{"VistaWithoutServicePack", 6, 0, 0, true, true, false},
                                           RefreshCase{"VistaServicePack1", 6, 0, 1, false, true, true},
                                           RefreshCase{"WindowsXP", 5, 1, 3, true, true, true},
                                           RefreshCase{"Windows2000", 5, 0, 4, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LsaPrivilegesTest, BufferTextEndsAtTheFirstNulCrOrLfAndAfter258Bytes) {
    // The 9 bytes are two letters, CR, LF, four letters and the closing NUL; the CR comes first
    // and ends the text.
    EXPECT_EQ(installer::AnsiBytesToText("PC\r\nrest", 9), "PC");
    // The length is passed because a NUL sits inside: five letters, the NUL and one more byte make
    // 7.
    EXPECT_EQ(installer::AnsiBytesToText("Users\0x", 7), "Users");
    const std::string long_(300, 'a');
    EXPECT_EQ(installer::AnsiBytesToText(long_.data(), long_.size()), std::string(258, 'a'));
}

TEST_F(LsaPrivilegesTest, TheComputerNameFallsBackOnTheEnvironment) {
    EXPECT_EQ(installer::GetComputerNameText(), win32::GetSystemProfile().computerName);
    // With the system call failing, the name has to come from the environment, and must be the
    // same one.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["GetComputerName"] = 5; });
    EXPECT_EQ(installer::GetComputerNameText(), win32::GetSystemProfile().computerName);
}

}  // namespace
