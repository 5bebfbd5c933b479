// Whether an account holds a user right, asked of the LSA and compared by SID.
#include "installer/common/AccountHasRight.h"

#include <gtest/gtest.h>

#include "RunFixture.h"

namespace {

// result is 1 when the account holds the right, 0 when it does not, and 2 when the question cannot
// be answered.
struct RightCase {
    const char* name;
    const char* account;
    const char* right;
    std::int16_t result;
    const char* resolved;  // the account as the test leaves it
};

class AccountHasRightTest : public runtest::RunFixture, public ::testing::WithParamInterface<RightCase> {};

TEST_P(AccountHasRightTest, HeldNotHeldOrUnknown) {
    // AccountHasRight writes the resolved name back into its first argument, so each row needs its
    // own modifiable string. " everyone " comes back as "Everyone", while a text that resolves to
    // no account, such as "S-1-x-9", comes back unchanged.
    std::string account = GetParam().account;
    EXPECT_EQ(installer::AccountHasRight(account, GetParam().right), GetParam().result);
    EXPECT_EQ(account, GetParam().resolved);
}

// The name and the right are settled separately: the UnknownRight row gives 2 although its account
// is still rewritten to "BUILTIN\Administrators".
INSTANTIATE_TEST_SUITE_P(
    Table, AccountHasRightTest,
    ::testing::Values(RightCase{"EveryoneBySid", "S-1-1-0", "SeChangeNotifyPrivilege", 1, "Everyone"},
                      RightCase{"EveryoneByBareName", " everyone ", "SeChangeNotifyPrivilege", 1, "Everyone"},
                      RightCase{"GroupByBareName", "Administrators", "SeBackupPrivilege", 1, "BUILTIN\\Administrators"},
                      RightCase{"GroupQualified", "BUILTIN\\Administrators", "SeDebugPrivilege", 1,
                                "BUILTIN\\Administrators"},
                      RightCase{"UserWithoutTheRight", "PC\\User", "SeBackupPrivilege", 0, "PC\\User"},
                      RightCase{"RightNobodyHolds", "S-1-5-32-544", "SeTcbPrivilege", 0, "BUILTIN\\Administrators"},
                      RightCase{"MalformedSid", "S-1-x-9", "SeBackupPrivilege", 2, "S-1-x-9"},
                      RightCase{"SidOfNoAccount", "S-1-5-21-9-9-9-4242", "SeBackupPrivilege", 2, "S-1-5-21-9-9-9-4242"},
                      RightCase{"UnknownName", "Nobody", "SeBackupPrivilege", 2, "Nobody"},
                      RightCase{"UnknownRight", "Administrators", "SeNoSuchPrivilege", 2, "BUILTIN\\Administrators"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountHasRightTest, WithoutFullAdministratorRightsTheLsaCannotBeAsked) {
    // The same account and right give 1 in the table, so the 2 here comes from the missing
    // elevation alone.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    std::string everyone = "S-1-1-0";
    EXPECT_EQ(installer::AccountHasRight(everyone, "SeChangeNotifyPrivilege"), 2);
}

TEST_F(AccountHasRightTest, AFailedEnumerationGivesUnknown) {
    // LSA functions report an NTSTATUS, so the injected failure is a value of that kind and not a
    // Win32 error number. It must end as 2: a 0 would claim that the right is not held.
    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.failingCalls["LsaEnumerateAccountsWithUserRight"] = 0xC0000001; });
    std::string everyone = "S-1-1-0";
    EXPECT_EQ(installer::AccountHasRight(everyone, "SeChangeNotifyPrivilege"), 2);
}

}  // namespace
