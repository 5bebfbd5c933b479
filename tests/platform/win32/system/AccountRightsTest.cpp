// SIDs, account lookups and the LSA's account rights of the emulated machine.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "win32/Lsa.h"
#include "win32/Security.h"
#include "win32/SystemProfile.h"
#include "win32/Threads.h"
#include "win32/TestSystem.h"

namespace {

// Checks SID conversion, account lookup and LSA rights against a profile with three known
// accounts. The helpers turn each result into text, with a failure as "<error n>" or "<status n>",
// so that one table can hold successes and failures alike. The rights tests open a policy handle,
// change or list a right's holders through it, and close it. Impersonation belongs to the thread
// and would outlast a test that an assertion ends early, so the destructor reverts it.
class AccountRights : public ::testing::Test {
protected:
    AccountRights() {
        // The process runs as an administrator while the logged-on user is a standard one, which
        // the access test relies on. The third account belongs to another domain and is known only
        // through the accounts list.
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
            p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
            p.accounts = {win32::Account{"svc", "CORP", "S-1-5-21-7-3001", false, ""}};
        });
    }
    ~AccountRights() override { RevertToSelf(); }

    // "domain\name" of a SID text, or "<error n>".
    static std::string Lookup(const std::string& sidText) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSid(sidText.c_str(), &sid)) return "<error " + std::to_string(GetLastError()) + ">";
        char name[100] = {};
        char domain[100] = {};
        // Both sizes go in as the room in the buffers, and the call may change them, so they are
        // set anew for each lookup.
        DWORD nameSize = sizeof name;
        DWORD domainSize = sizeof domain;
        SID_NAME_USE use{};
        const BOOL found = LookupAccountSid(nullptr, sid, name, &nameSize, domain, &domainSize, &use);
        LocalFree(sid);
        if (!found) return "<error " + std::to_string(GetLastError()) + ">";
        return std::string(domain) + "\\" + name;
    }

    static std::string SidOfName(const std::string& accountName) {
        // The largest size a SID can have, so no first call is needed to ask for the length.
        BYTE sid[SECURITY_MAX_SID_SIZE] = {};
        DWORD sidSize = sizeof sid;
        char domain[64] = {};
        DWORD domainSize = sizeof domain;
        SID_NAME_USE use{};
        if (!LookupAccountName(nullptr, accountName.c_str(), sid, &sidSize, domain, &domainSize, &use))
            return "<error " + std::to_string(GetLastError()) + ">";
        return win32::SidText(sid);
    }

    // The SID texts holding a right, or the status as "<status x>".
    static std::string Holders(LSA_HANDLE policy, const std::string& right) {
        // An LSA_UNICODE_STRING only points at its characters, so the string that holds them must
        // live until the LSA call returns.
        std::u16string holder;
        LSA_UNICODE_STRING name = win32::MakeLsaString(right, holder);
        PVOID buffer = nullptr;
        ULONG count = 0;
        const NTSTATUS status = LsaEnumerateAccountsWithUserRight(policy, &name, &buffer, &count);
        // NTSTATUS is signed; the cast prints a failure as its unsigned value, so 0xC0000022 reads
        // 3221225506 and not a negative number.
        if (status != STATUS_SUCCESS) return "<status " + std::to_string(static_cast<DWORD>(status)) + ">";
        std::string text;
        const auto* records = static_cast<LSA_ENUMERATION_INFORMATION*>(buffer);
        // The SIDs lie in the buffer that the LSA returned, so their texts are made before it is
        // freed.
        for (ULONG i = 0; i < count; ++i) text += (i ? "," : "") + win32::SidText(records[i].Sid);
        EXPECT_EQ(LsaFreeMemory(buffer), STATUS_SUCCESS);
        return text;
    }

    static NTSTATUS Change(LSA_HANDLE policy, const std::string& sidText, bool add, const std::string& right) {
        PSID sid = nullptr;
        EXPECT_TRUE(ConvertStringSidToSid(sidText.c_str(), &sid));
        std::u16string holder;
        LSA_UNICODE_STRING name = win32::MakeLsaString(right, holder);
        // The 0 in the removal means "not all rights": only the named right is taken away, and the
        // account keeps its others.
        const NTSTATUS status =
            add ? LsaAddAccountRights(policy, sid, &name, 1) : LsaRemoveAccountRights(policy, sid, 0, &name, 1);
        LocalFree(sid);
        return status;
    }

    win32::TestSystem machine_;
};

TEST_F(AccountRights, SidsAndNamesLookEachOtherUp) {
    // The SID ending in 4242 is well formed, so it converts and only the lookup fails, with 1332.
    // The texts that give 1337 already fail to convert; "S-2-5-18" does so for its revision, which
    // must be 1.
    const std::pair<const char*, const char*> bySid[] = {
        {"S-1-1-0", "\\Everyone"},
        {"s-1-5-32-544", "BUILTIN\\Administrators"},
        {"S-1-5-18", "NT AUTHORITY\\SYSTEM"},
        {"S-1-5-21-9-1001", "PC\\Jane"},
        {"S-1-5-21-7-3001", "CORP\\svc"},
        {"S-1-5-21-9-4242", "<error 1332>"},
        {"S-1-x", "<error 1337>"},
        {"S-2-5-18", "<error 1337>"},
        {"", "<error 1337>"},
    };
    for (const auto& [sid, name] : bySid) EXPECT_EQ(Lookup(sid), name) << sid;

    // Names match in any case and may come without a domain. "PC\Administrators" is not found
    // because that group belongs to BUILTIN and not to the computer.
    const std::pair<const char*, const char*> byName[] = {
        {"Administrators", "S-1-5-32-544"}, {"builtin\\users", "S-1-5-32-545"},     {"PC\\Admin", "S-1-5-21-9-500"},
        {"jane", "S-1-5-21-9-1001"},        {"PC\\Administrators", "<error 1332>"}, {"Nobody", "<error 1332>"},
    };
    for (const auto& [name, sid] : byName) EXPECT_EQ(SidOfName(name), sid) << name;

    PSID sid = nullptr;
    ASSERT_TRUE(ConvertStringSidToSid("S-1-5-32-544", &sid));
    // A SID takes 8 bytes and 4 more for each sub-authority; 32 and 544 are two, so 8 + 2 * 4 =
    // 16.
    EXPECT_EQ(GetLengthSid(sid), 16u);
    LPSTR text = nullptr;
    ASSERT_TRUE(ConvertSidToStringSid(sid, &text));
    EXPECT_STREQ(text, "S-1-5-32-544");
    LocalFree(text);
    char name[100];
    // Too small on purpose: "Administrators" has 14 characters and needs 15 with its zero.
    DWORD nameSize = 3;
    char domain[100];
    DWORD domainSize = sizeof domain;
    SID_NAME_USE use{};
    EXPECT_FALSE(LookupAccountSid("\\\\PC", sid, name, &nameSize, domain, &domainSize, &use));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(nameSize, 15u) << "the needed size with the zero";
    // The name size is now the 15 reported above, so the buffers suffice and only the unreachable
    // server can fail the call.
    EXPECT_FALSE(LookupAccountSid("OTHERPC", sid, name, &nameSize, domain, &domainSize, &use));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
    LocalFree(sid);
}

TEST_F(AccountRights, RightsAreAddedRemovedAndKeptUnderTheRoot) {
    LSA_OBJECT_ATTRIBUTES attributes{};
    LSA_HANDLE policy = nullptr;
    ASSERT_EQ(LsaOpenPolicy(nullptr, &attributes, POLICY_ALL_ACCESS, &policy), STATUS_SUCCESS);
    EXPECT_EQ(Holders(policy, "SeBackupPrivilege"), "S-1-5-32-544,S-1-5-32-551") << "Windows' defaults";
    EXPECT_EQ(Holders(policy, "SeServiceLogonRight"), "<status 2147483674>") << "nobody: STATUS_NO_MORE_ENTRIES";
    // The value is STATUS_NO_SUCH_PRIVILEGE: an unknown right is told apart from a known right
    // that nobody holds.
    EXPECT_EQ(Holders(policy, "SeNoSuchRight"), "<status 3221225568>");

    EXPECT_EQ(Change(policy, "S-1-5-21-7-3001", true, "SeServiceLogonRight"), STATUS_SUCCESS);
    EXPECT_EQ(Change(policy, "S-1-5-21-9-1001", true, "SeServiceLogonRight"), STATUS_SUCCESS);
    EXPECT_EQ(Change(policy, "S-1-5-21-9-1001", true, "SeServiceLogonRight"), STATUS_SUCCESS) << "held once";
    EXPECT_EQ(Change(policy, "S-1-5-32-551", false, "SeBackupPrivilege"), STATUS_SUCCESS);
    EXPECT_EQ(Change(policy, "S-1-5-32-551", false, "SeBackupPrivilege"), STATUS_SUCCESS) << "already gone";
    EXPECT_EQ(Change(policy, "S-1-5-21-9-1001", true, "SeMadeUpRight"), STATUS_NO_SUCH_PRIVILEGE);
    EXPECT_EQ(Holders(policy, "SeServiceLogonRight"), "S-1-5-21-7-3001,S-1-5-21-9-1001");
    EXPECT_EQ(Holders(policy, "SeBackupPrivilege"), "S-1-5-32-544");
    // Read while the policy is still open, so a change must reach the file at once and not only
    // when the handle closes.
    std::ifstream store(machine_.Root() + "/system/account-rights");
    const std::string stored((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("S-1-5-21-7-3001\tSeServiceLogonRight\n"), std::string::npos) << stored;
    EXPECT_EQ(LsaClose(policy), STATUS_SUCCESS);
    // A closed handle must be refused and not closed twice.
    EXPECT_EQ(LsaClose(policy), STATUS_INVALID_HANDLE);
}

TEST_F(AccountRights, PolicyAccessNeedsAnAdministratorAndFailsOnRequest) {
    HANDLE token = nullptr;
    // The console session's token is that of loggedOnUser, so the thread acts as Jane while the
    // process user stays Admin. The denial below shows that the access check follows the thread.
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    ASSERT_TRUE(ImpersonateLoggedOnUser(token));  // Jane, a standard user
    LSA_OBJECT_ATTRIBUTES attributes{};
    LSA_HANDLE policy = nullptr;
    EXPECT_EQ(LsaOpenPolicy(nullptr, &attributes, POLICY_ALL_ACCESS, &policy), STATUS_ACCESS_DENIED);
    // Opening for name lookup alone is allowed to a standard user, but such a handle does not let
    // her list the holders of a right.
    ASSERT_EQ(LsaOpenPolicy(nullptr, &attributes, POLICY_LOOKUP_NAMES, &policy), STATUS_SUCCESS);
    EXPECT_EQ(Holders(policy, "SeBackupPrivilege"), "<status 3221225506>") << "STATUS_ACCESS_DENIED";
    LsaClose(policy);
    ASSERT_TRUE(RevertToSelf());
    CloseHandle(token);

    // Set only after the thread is an administrator again, so the status below comes from this
    // entry and not from an access check. The entry fails just the named call; opening the policy
    // still works.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.failingCalls["LsaEnumerateAccountsWithUserRight"] = static_cast<DWORD>(STATUS_UNSUCCESSFUL);
    });
    ASSERT_EQ(LsaOpenPolicy(nullptr, &attributes, POLICY_ALL_ACCESS, &policy), STATUS_SUCCESS);
    EXPECT_EQ(Holders(policy, "SeBackupPrivilege"), "<status 3221225473>");
    LsaClose(policy);
    std::u16string holder;
    LSA_UNICODE_STRING other = win32::MakeLsaString("\\\\OTHERPC", holder);
    EXPECT_EQ(LsaOpenPolicy(&other, &attributes, POLICY_ALL_ACCESS, &policy), RPC_NT_SERVER_UNAVAILABLE);
}

}  // namespace
