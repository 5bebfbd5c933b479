// Permissions of files and registry keys, recorded as SDDL under the root.
#include <gtest/gtest.h>

#include <string>

#include "win32/Permissions.h"
#include "win32/Registry.h"
#include "win32/Security.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"
#include "win32/Threads.h"

namespace {

// Builds an emulated machine with two accounts, then reads and writes security descriptors on it
// as SDDL text. Tests begin as the process user, and ActAsJane switches the thread to the
// logged-on user until RevertToSelf. One file lies under Program Files, one in Jane's profile and
// one key under HKEY_LOCAL_MACHINE, so that the owners differ.
class Permissions : public ::testing::Test {
protected:
    Permissions() {
        // The fixed SIDs let the expected SDDL strings spell out each account.
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
            p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
        });
        machine_.WriteFile("C:\\Program Files\\App\\app.exe", "x");
        machine_.WriteFile("C:\\Users\\Jane\\notes.txt", "x");
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCloseKey(key);
    }
    // A fatal assertion can leave a test while it still acts as Jane; reverting here keeps her
    // token off the next test, which may run on the same thread. The body runs before machine_ is
    // destroyed.
    ~Permissions() override { RevertToSelf(); }

    // Folds a failure into the returned text, so one string comparison covers both outcomes: error
    // 2 reads "<error 2>". The default parts omit the group, hence no "G:" in most expectations.
    static std::string Get(const std::string& name, int type,
                           DWORD parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION) {
        std::string sddl;
        const DWORD error = win32::GetObjectSecurity(name, type, parts, &sddl);
        return error == ERROR_SUCCESS ? sddl : "<error " + std::to_string(error) + ">";
    }
    // Returns void because ASSERT_TRUE needs it; a failure there leaves only this helper, not the
    // calling test.
    static void ActAsJane() {
        HANDLE token = nullptr;
        ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
        ASSERT_TRUE(ImpersonateLoggedOnUser(token));
        CloseHandle(token);
    }

    win32::TestSystem machine_;
};

TEST_F(Permissions, DefaultsFollowTheObjectsOwner) {
    const struct {
        const char* name;
        int type;
        const char* sddl;
    } cases[] = {
        {"C:\\Program Files\\App\\app.exe", SE_FILE_OBJECT,
         "O:BAD:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"},
        {"c:\\users\\jane\\NOTES.txt", SE_FILE_OBJECT,
         "O:S-1-5-21-9-1001D:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;S-1-5-21-9-1001)(A;OICI;0x1200a9;;;BU)"},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", SE_REGISTRY_KEY, "O:BAD:(A;CI;KA;;;SY)(A;CI;KA;;;BA)(A;CI;KR;;;BU)"},
        {"C:\\Missing.txt", SE_FILE_OBJECT, "<error 2>"},
        {"MACHINE\\SOFTWARE\\Missing", SE_REGISTRY_KEY, "<error 2>"},
        {"C:\\Program Files\\App\\app.exe", SE_REGISTRY_KEY, "<error 2>"},
    };
    // The last case names an existing file but asks for a registry key, so the type decides where
    // the name is looked up.
    for (const auto& c : cases) EXPECT_EQ(Get(c.name, c.type), c.sddl) << c.name;
}

TEST_F(Permissions, ChangedPartsAreKeptAndNamedAnyWay) {
    // Sets only the DACL, so the owner read back is still the default BA. Writing through "HKLM"
    // and reading through "MACHINE" in capitals must reach the same record.
    ASSERT_EQ(win32::SetObjectSecurity("HKLM\\Software\\Vendor", SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION,
                                       "D:P(A;CI;KA;;;BA)(A;CI;KA;;;S-1-5-21-9-1001)"),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Get("MACHINE\\SOFTWARE\\VENDOR", SE_REGISTRY_KEY), "O:BAD:P(A;CI;KA;;;BA)(A;CI;KA;;;S-1-5-21-9-1001)");
    // The text carries G:BA but the flags leave the group out; the default SY read back below
    // differs from BA, which shows that the flags decide.
    ASSERT_EQ(
        win32::SetObjectSecurity("C:\\Program Files\\App\\app.exe", SE_FILE_OBJECT,
                                 OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, "O:SYG:BAD:(A;;FA;;;SY)"),
        static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Get("C:\\PROGRAM FILES\\APP\\APP.EXE", SE_FILE_OBJECT,
                  OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION),
              "O:SYG:SYD:(A;;FA;;;SY)")
        << "the group was not among the parts set";
    // The last entry lacks its closing parenthesis.
    EXPECT_EQ(win32::SetObjectSecurity("C:\\Program Files\\App\\app.exe", SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                       "D:(A;;FA;;;SY"),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(Permissions, StandardUsersChangeOnlyWhatTheyOwn) {
    HKEY key = nullptr;
    ActAsJane();
    // Created while impersonating, so HKEY_CURRENT_USER means Jane's hive and the key is hers.
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Jane", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string dacl = "D:(A;;FA;;;S-1-5-21-9-1001)";
    EXPECT_EQ(win32::SetObjectSecurity("C:\\Users\\Jane\\notes.txt", SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, dacl),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(win32::SetObjectSecurity("HKCU\\Software\\Jane", SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, dacl),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(
        win32::SetObjectSecurity("C:\\Program Files\\App\\app.exe", SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, dacl),
        static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Owning the file lets Jane change its DACL, but not hand it to the administrators.
    EXPECT_EQ(
        win32::SetObjectSecurity("C:\\Users\\Jane\\notes.txt", SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, "O:BA"),
        static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Back to the process user, for whom HKCU is another hive; the key is therefore read by Jane's
    // SID under USERS.
    ASSERT_TRUE(RevertToSelf());
    EXPECT_EQ(Get("USERS\\S-1-5-21-9-1001\\Software\\Jane", SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION), dacl)
        << "the user's hive, as the user's HKEY_CURRENT_USER named it";

    // Kept for the end, since the entry makes later reads fail too; ERROR_GEN_FAILURE is 31.
    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.failingCalls["GetNamedSecurityInfo"] = ERROR_GEN_FAILURE; });
    EXPECT_EQ(Get("C:\\Users\\Jane\\notes.txt", SE_FILE_OBJECT), "<error 31>");
}

}  // namespace
