// Registry reads with the shared masks, in the logged-on user's hive during an
// impersonation install.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/RegistryHelpers.h"
#include "win32/Registry.h"
#include "win32/Security.h"
#include "win32/SystemProfile.h"

namespace {

// Writes the bytes of data exactly as given, so a text value must bring its own terminating null
// inside the string. A failing ASSERT returns from this helper alone and the calling test goes on.
// Pass KEY_WOW64_64KEY as view to write into the 64-bit half of the registry.
void SetValue(HKEY root, const char* path, const char* name, DWORD type, const std::string& data, REGSAM view = 0) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size())),
        ERROR_SUCCESS);
    RegCloseKey(key);
}

// Gives the process account and the desktop account one marker key each, so which key a read
// through HKEY_CURRENT_USER finds tells whose hive it reached.
class RegistryHelpersTest : public runtest::RunFixture {
protected:
    RegistryHelpersTest() {
        // An administrator's account installs for the standard user at the desktop.
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
            p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
        });
        // Nothing impersonates yet, so HKEY_CURRENT_USER is still the administrator's hive here.
        // The explicit length counts the null: five letters of "admin" and the terminator make 6.
        SetValue(HKEY_CURRENT_USER, "Software\\Admin Only", "Who", REG_SZ, std::string("admin\0", 6));
        // Jane's hive has to be addressed by her SID under HKEY_USERS, because this thread runs as
        // the administrator.
        SetValue(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Jane Only", "Who", REG_SZ, std::string("jane\0", 5));
        installer::Globals.ImpersonationInstall = true;
        GiveUserToken();
    }
    // As the administrator checks leave it; the exit path closes it.
    static void GiveUserToken() {
        // The handle is handed over to installer::Impersonation and deliberately not closed here.
        // Each call asks for a new one, which the table test below needs after a case that ended
        // the installer.
        HANDLE token = nullptr;
        WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token);
        installer::Impersonation.UserToken = token;
    }
};

TEST_F(RegistryHelpersTest, CurrentUserIsTheLoggedOnUsersHiveInAnImpersonationInstall) {
    EXPECT_TRUE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Jane Only"));
    EXPECT_FALSE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Admin Only"));
    EXPECT_TRUE(installer::RegValueExists(HKEY_CURRENT_USER, "Software\\Jane Only", "Who"));
    EXPECT_EQ(installer::RegistryValue.Text, "jane");
    EXPECT_FALSE(installer::Impersonation.Impersonating) << "the impersonation ends with the read";

    // With the flag off the same two reads swap their results, which shows that the flag, and not
    // the token still held, selects the hive.
    installer::Globals.ImpersonationInstall = false;
    EXPECT_TRUE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Admin Only"));
    EXPECT_FALSE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Jane Only"));
}

TEST_F(RegistryHelpersTest, AStepThatImpersonatesKeepsImpersonating) {
    // The read runs inside an impersonation begun by its caller. It must leave that one in place,
    // or the rest of the caller's step would go on as the administrator.
    installer::BeginImpersonation();
    EXPECT_TRUE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Jane Only"));
    EXPECT_TRUE(installer::Impersonation.Impersonating);
    installer::EndImpersonation();
}

TEST_F(RegistryHelpersTest, FailingImpersonationEndsWithExitCode30) {
    // An empty exitCode means the read returned to its caller. An empty notice means that nothing
    // may be shown, and an empty silentError that the result file holds no text.
    struct Case {
        const char* failingCall;
        const char* switches;
        std::int16_t silentMode;
        std::optional<int> exitCode;
        const char* notice;
        const char* silentError;
    } const cases[] = {
        {"ImpersonateLoggedOnUser", "", 0, 30,
         "ERROR: An unexpected error occurred trying to install as an Administrator under your Non-Admin (i.e. "
         "Standard) account.  Please re-run Setup from within an actual Administrator account.  (Impersonate "
         "error: 5)",
         ""},
        {"RevertToSelf", "", 0, 30,
         "ERROR: An unexpected error occurred trying to install as an Administrator under your Non-Admin (i.e. "
         "Standard) account.  Please re-run Setup from within an actual Administrator account.  (Revert error: 5)",
         ""},
        {"ImpersonateLoggedOnUser", "", 2, 30, "",
         "Administrator account required to install this. (Impersonate error under non-admin account)\r\n"},
        {"ImpersonateLoggedOnUser", "/diag", 0, std::nullopt, "", ""},
    };
    machine_.WriteFile("C:\\Temp\\keep.txt", "");
    installer::Folders.TempFolder = "C:\\Temp";
    for (const auto& c : cases) {
        // The order matters: the injected failure of the previous case has to go first, or the
        // RevertToSelf that follows would be refused as well and the thread would stay
        // impersonated.
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });
        RevertToSelf();  // what a failed revert of the case before left
        // The flag is the installer's own record of the state and does not follow a direct
        // RevertToSelf, so it is reset by hand.
        installer::Impersonation.Impersonating = false;
        GiveUserToken();
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            // ERROR_ACCESS_DENIED is 5, the number the expected notices end with. It is injected
            // after the clean-up and the new token, so that it meets the call under test and not
            // the preparation.
            p.failingCalls = {{c.failingCall, ERROR_ACCESS_DENIED}};
        });
        installer::Globals.CommandSwitches = c.switches;
        installer::Globals.SilentMode = c.silentMode;
        Shown().clear();
        // The silent case writes this file and the "/diag" case after it expects no text in it, so
        // what an earlier case left must be removed.
        DeleteFile("C:\\Temp\\qormreturnerror.dat");
        EXPECT_EQ(Run([] { installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Jane Only"); }), c.exitCode)
            << c.failingCall;
        EXPECT_EQ(Shown(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(machine_.ReadFile("C:\\Temp\\qormreturnerror.dat"), c.silentError);
    }
}

TEST_F(RegistryHelpersTest, ValuesByTypeAndView) {
    installer::Globals.ImpersonationInstall = false;
    // The lengths include the terminator: "C:\App" has 6 characters and is stored as 7 bytes,
    // "%TEMP%\x" has 8 and is stored as 9.
    SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Text", REG_SZ, std::string("C:\\App\0", 7));
    SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Expand", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9));
    // The bytes are little-endian, so FE FF FF FF reads back as 0xFFFFFFFE. The expected number is
    // unsigned and not -2.
    SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Number", REG_DWORD, std::string("\xFE\xFF\xFF\xFF", 4));
    SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Binary", REG_BINARY, "ab");
    SetValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Native", REG_SZ, std::string("64\0", 3), KEY_WOW64_64KEY);
    // The order of the cases carries meaning. "Binary" follows "Number" and expects 0 and an empty
    // text, so a read that yields nothing must also clear the previous result. Its status is -1
    // although the value is present, which keeps an unsupported type apart from a missing value
    // with ERROR_FILE_NOT_FOUND.
    struct Case {
        const char* name;
        bool exists;
        std::string text;
        std::uint32_t number;
        LONG status;
    } const cases[] = {
        {"Text", true, "C:\\App", 0, 0},
        {"Expand", true, "%TEMP%\\x", 0, 0},
        {"Number", true, "", 0xFFFFFFFEu, 0},
        {"Binary", false, "", 0, -1},
        {"Missing", false, "", 0, ERROR_FILE_NOT_FOUND},
        {"Native", false, "", 0, ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(installer::RegValueExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", c.name), c.exists) << c.name;
        EXPECT_EQ(installer::RegistryValue.Text, c.text) << c.name;
        EXPECT_EQ(installer::RegistryValue.Number, c.number) << c.name;
        EXPECT_EQ(installer::RegistryValue.Status, c.status) << c.name;
    }
    // "Native" was written to the 64-bit view and the loop could not find it. After the switch of
    // view the same name gives its text.
    installer::SetRegistryAccess64();
    installer::ReadRegistryValueImpersonated(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Native");
    EXPECT_EQ(installer::RegistryValue.Status, 0);
    EXPECT_EQ(installer::RegistryValue.Text, "64");
}

}  // namespace

namespace {

// The changing calls reach the logged-on user's hive too, and log their
// impersonation while an install run is going.
TEST_F(RegistryHelpersTest, ChangesGoToTheLoggedOnUsersHiveAndAreLogged) {
    machine_.WriteFile("C:\\Logs\\placeholder", "");
    installer::Folders.TempFolder = "C:\\Logs";
    // Both are needed for the impersonation lines: an open log to write to, and LogActive to mark
    // the run as going.
    installer::OpenInstallLog({"Velquin", "C:\\Logs", ""});
    installer::Globals.LogActive = true;
    installer::CreateRegistryKey("Software\\Fenlo\\Velquin", HKEY_CURRENT_USER);
    EXPECT_EQ(installer::RegistryStatus.Create, ERROR_SUCCESS);
    // REG_SZ is asked for, but the text contains %ProgramFiles%, and the type read back below is
    // REG_EXPAND_SZ.
    installer::SetRegistryValue(HKEY_CURRENT_USER, "Software\\Fenlo\\Velquin", "Path", "%ProgramFiles%\\Fenlo", 0,
                                REG_SZ);
    EXPECT_EQ(installer::RegistryStatus.Set, ERROR_SUCCESS);
    installer::SetRegistryValue(HKEY_CURRENT_USER, "Software\\Missing", "Path", "x", 0, REG_SZ);
    EXPECT_EQ(installer::RegistryStatus.Set, ERROR_INVALID_HANDLE);  // values need their key
    // The log is closed before its text is read from the file further down.
    installer::CloseLogFile();
    // Reading by SID under HKEY_USERS avoids the redirection being tested, so it shows where the
    // value really went.
    EXPECT_TRUE(installer::RegValueExists(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Fenlo\\Velquin", "Path"));
    EXPECT_EQ(installer::RegistryValue.Type, static_cast<DWORD>(REG_EXPAND_SZ));
    installer::Globals.ImpersonationInstall = false;
    EXPECT_FALSE(installer::RegKeyExists(HKEY_CURRENT_USER, "Software\\Fenlo"));
    const std::string log = machine_.ReadFile("C:\\Logs\\Install Log-Velquin.txt");
    EXPECT_NE(log.find(" - Starting Impersonation\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" - Ending Impersonation\r\n"), std::string::npos) << log;
    installer::DeleteRegistryValue(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Fenlo\\Velquin", "Path");
    EXPECT_EQ(installer::RegistryStatus.DeleteValue, ERROR_SUCCESS);
    // "Fenlo" still contains "Velquin". Deleting the value above emptied that subkey but did not
    // remove it, so the delete of its parent is refused.
    installer::DeleteRegistryKey(HKEY_USERS, "S-1-5-21-9-1001\\Software", "Fenlo");
    EXPECT_NE(installer::RegistryStatus.DeleteKey, ERROR_SUCCESS);  // it has a subkey
}

}  // namespace
