// The registry of the emulated machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "win32/Registry.h"
#include "win32/Security.h"
#include "win32/TestSystem.h"

namespace {

// Exercises the Win32 registry calls against an emulated machine: key names, values, the 32-bit
// and 64-bit views, users, access rights and a failing disk. The fixture holds the machine, and
// its static helpers open a key, do one job and close it again, except Create, which hands the
// open key to the caller. Tests mostly write with SetText and read back with Text, whose errors
// come back as text, so that one comparison covers both a value and a failure. EditSystemProfile
// changes the machine in the middle of a test, and later calls are expected to follow the change.
// The derived fixture runs one test once for each fault in the store.
class Registry : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so each one starts with a machine of
    // its own. The helpers do not refer to it; they reach it through the Win32 calls.
    win32::TestSystem machine;

    // Opens the key if it is already there and makes the missing parts of the path if not;
    // disposition tells which happened. The caller must close the key. A failure is recorded but
    // does not stop the test, and the key returned is then expected to be of no use.
    static HKEY Create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, access, nullptr, &key, disposition), ERROR_SUCCESS) << path;
        return key;
    }
    // Makes the key when it is missing. The view flag is joined to the access rights, since that
    // is where the registry calls look for it. The size includes the terminator.
    static void SetText(HKEY root, const char* path, const char* name, const std::string& text, REGSAM view = 0) {
        HKEY key = Create(root, path, KEY_ALL_ACCESS | view);
        EXPECT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // The text, or "<error n>".
    static std::string Text(HKEY root, const char* path, const char* name, REGSAM view = 0) {
        HKEY key = nullptr;
        // Any status but 0 is an error. A missing key and a missing value both come out as "<error
        // 2>", so a test that expects it cannot tell the two apart.
        if (const LSTATUS s = RegOpenKeyEx(root, path, 0, KEY_READ | view, &key))
            return "<error " + std::to_string(s) + ">";
        // Room for 255 characters and the terminator; a longer text comes back as ERROR_MORE_DATA,
        // "<error 234>". The zeros end the string even if the stored data has no terminator.
        char data[256] = {};
        DWORD size = sizeof data, type = 0;
        const LSTATUS s = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        return s ? "<error " + std::to_string(s) + ">" : std::string(data);
    }
    // Gives an empty list for a key that cannot be opened as well as for one without subkeys.
    static std::vector<std::string> Subkeys(HKEY root, const char* path) {
        std::vector<std::string> names;
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, path, 0, KEY_READ, &key)) return names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            // Set anew on each pass, because the call overwrites it with the length of the name
            // found. Left alone, a short name would leave too little room for a longer one after
            // it.
            DWORD size = sizeof name;
            if (RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.push_back(name);
        }
        RegCloseKey(key);
        return names;
    }
};

TEST_F(Registry, CreateReportsWhetherTheKeyExistedAndNamesIgnoreCase) {
    DWORD disposition = 0;
    // Creating the deepest key makes its parents too, which is why the next call finds "Qorm
    // Setup" already there, in another case.
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qorm Setup\\Deep", KEY_ALL_ACCESS, &disposition));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "software\\QORM SETUP", KEY_ALL_ACCESS, &disposition));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qorm Setup", "Path", "C:\\App");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\qorm setup", "PATH"), "C:\\App");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\qorm setup", "Other"), "<error 2>");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "Software\\Missing", "x"), "<error 2>");
}

// A key asked for in another case than it was made in, again after it changed: once
// found, it must not be found where it was when it has gone or moved to another case.
TEST_F(Registry, AKeyInAnotherCaseIsFoundAsItIsNow) {
    // Spelled differently from every path the test creates, so each lookup has to match without
    // regard to case.
    const char* asked = "software\\case test\\inner";
    SetText(HKEY_CURRENT_USER, "Software\\Case Test\\Inner", "V", "first");
    // This first lookup matters: only after a successful one could a remembered place be wrong
    // later.
    ASSERT_EQ(Text(HKEY_CURRENT_USER, asked, "V"), "first");

    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Case Test"), ERROR_SUCCESS);
    EXPECT_EQ(Text(HKEY_CURRENT_USER, asked, "V"), "<error 2>");

    // The same key in a third spelling. The lookup must give the new value, not the "<error 2>" it
    // has just given.
    SetText(HKEY_CURRENT_USER, "SOFTWARE\\CASE TEST\\INNER", "V", "second");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, asked, "V"), "second");

    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Case Test"), ERROR_SUCCESS);
    SetText(HKEY_CURRENT_USER, "Software\\Case TEST\\Inner", "V", "third");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, asked, "V"), "third");
    DWORD disposition = 0;
    // Creating must find the key as reading does; otherwise a second key differing only in case
    // would appear.
    RegCloseKey(Create(HKEY_CURRENT_USER, asked, KEY_ALL_ACCESS, &disposition));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    // The spelling listed is the one of the last creation, not the one asked for. "Microsoft" is
    // there without the test having made it.
    EXPECT_EQ(Subkeys(HKEY_CURRENT_USER, "Software"), (std::vector<std::string>{"Case TEST", "Microsoft"}));
}

// Siblings asked for one after another in another case than their parent was made in
// (the processors' keys), and one that is not there; once the parent has changed case,
// they are found where they are now.
TEST_F(Registry, SiblingsInAnotherCaseAreFoundAsTheyAreNow) {
    const std::string made = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\";
    const std::string asked = "Hardware\\Description\\System\\CentralProcessor\\";
    for (const char* n : {"0", "1"}) SetText(HKEY_LOCAL_MACHINE, (made + n).c_str(), "V", std::string("cpu ") + n);
    struct Case {
        const char* processor;
        const char* text;
    };
    const auto check = [&](std::initializer_list<Case> cases) {
        for (const auto& [processor, text] : cases)
            EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, (asked + processor).c_str(), "V"), text) << processor;
    };
    // "1" is asked for again after the missing "2", so a miss must not spoil what is known of its
    // siblings.
    check({{"0", "cpu 0"}, {"1", "cpu 1"}, {"2", "<error 2>"}, {"1", "cpu 1"}});

    ASSERT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION"), ERROR_SUCCESS);
    // Only "2" comes back, under a parent in yet another case. What was found before must now be
    // missing, and what was missing must be found.
    SetText(HKEY_LOCAL_MACHINE, "HARDWARE\\Description\\SYSTEM\\centralprocessor\\2", "V", "cpu 2");
    check({{"2", "cpu 2"}, {"0", "<error 2>"}, {"1", "<error 2>"}});
}

TEST_F(Registry, NamesWithEscapedCharactersAreFoundInAnyCase) {
    struct Case {
        const char* created;
        const char* asked;
        bool found;
    };
    // The last three must not match. "%42" is the percent form of 'B' and "%2F" of '/', so "a%42"
    // would find "AB" if names asked for were decoded; a percent sign is an ordinary character
    // here. "plai" shows that the start of a name is not enough.
    const Case cases[] = {
        {"SOFTWARE\\Tools/Old:1", "software\\TOOLS/OLD:1", true}, {"SOFTWARE\\Tool 100%", "SOFTWARE\\tool 100%", true},
        {"SOFTWARE\\Tab\tKey", "SOFTWARE\\TAB\tkey", true},       {"SOFTWARE\\AB", "SOFTWARE\\a%42", false},
        {"SOFTWARE\\Slash/Key", "SOFTWARE\\slash%2Fkey", false},  {"SOFTWARE\\Plain", "SOFTWARE\\plai", false},
    };
    for (const auto& [created, asked, found] : cases) {
        SetText(HKEY_LOCAL_MACHINE, created, "V", "x");
        EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, asked, "V"), found ? "x" : "<error 2>") << created << " as " << asked;
    }
}

TEST_F(Registry, ValuesKeepTypeAndRawBytes) {
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Vendor");
    const DWORD number = 0x01020304;
    const BYTE binary[] = {0, 1, 2, 0xFF};
    // Four characters are written and the compiler adds a NUL, which makes the 5 bytes of the list
    // below: two strings, each with its terminator, and the empty one that ends a REG_MULTI_SZ.
    const char multi[] = "a\0b\0";
    struct Case {
        const char* name;
        DWORD type;
        const BYTE* data;
        DWORD size;
    } cases[] = {
        {"", REG_SZ, reinterpret_cast<const BYTE*>("default"), 8},
        {"Count", REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4},
        {"Blob", REG_BINARY, binary, 4},
        {"List", REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), 5},
        {"Path", REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%\\x"), 9},
    };
    for (const auto& c : cases) ASSERT_EQ(RegSetValueEx(key, c.name, 0, c.type, c.data, c.size), ERROR_SUCCESS);
    for (const auto& c : cases) {
        BYTE data[32] = {};
        // Two bytes are too few for any of the values, the smallest having 4. The call must fail
        // with ERROR_MORE_DATA and still report the full size.
        DWORD type = 0, size = 2;
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, data, &size), ERROR_MORE_DATA) << c.name;
        EXPECT_EQ(size, c.size);
        // The full buffer is offered, so the size checked below is the one the call returned.
        // "%TEMP%" must come back as written, not expanded.
        size = sizeof data;
        ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, data, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size),
                  std::string(reinterpret_cast<const char*>(c.data), c.size));
    }
    // Enumeration in the order the values were first set.
    char name[32];
    DWORD nameSize = sizeof name, type = 0;
    // Index 1 is the second value set, "Count".
    ASSERT_EQ(RegEnumValue(key, 1, name, &nameSize, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "Count");
    nameSize = sizeof name;
    // Five values have the indexes 0 to 4, so 5 is the first past the end.
    EXPECT_EQ(RegEnumValue(key, 5, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    // Starts at 9 so that the 0 expected below can only come from the call.
    DWORD subKeys = 9, values = 0;
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 5u);
    EXPECT_EQ(RegDeleteValue(key, "count"), ERROR_SUCCESS);
    // Gone already, deleted as "count" one line above.
    EXPECT_EQ(RegDeleteValue(key, "Count"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, ThirtyTwoAndSixtyFourBitViewsAreApart) {
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Which", "32");
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Which", "64", KEY_WOW64_64KEY);
    // With no flag the program sees the 32-bit view. From the 64-bit view the same key is reached
    // under WOW6432Node, so the last case reads "32" although it asks for 64 bits.
    struct Case {
        const char* path;
        REGSAM view;
        const char* expected;
    } cases[] = {
        {"SOFTWARE\\Vendor", 0, "32"},
        {"SOFTWARE\\Vendor", KEY_WOW64_32KEY, "32"},
        {"SOFTWARE\\Vendor", KEY_WOW64_64KEY, "64"},
        {"SOFTWARE\\WOW6432Node\\Vendor", KEY_WOW64_64KEY, "32"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, c.path, "Which", c.view), c.expected) << c.path << c.view;
    // HKCR's CLSID is split, its file types are shared.
    SetText(HKEY_CLASSES_ROOT, "CLSID\\{1}", "", "32");
    SetText(HKEY_CLASSES_ROOT, ".qrm", "", "QormFile");
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, "CLSID\\{1}", "", KEY_WOW64_64KEY), "<error 2>");
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, ".qrm", "", KEY_WOW64_64KEY), "QormFile");
    // What was written through HKEY_CLASSES_ROOT is found under the machine's SOFTWARE\Classes, in
    // the 64-bit view too.
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.qrm", "", KEY_WOW64_64KEY), "QormFile");

    // The same unflagged read gave "32" above. With a single view left, it is the key written with
    // KEY_WOW64_64KEY that remains in sight.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.windows64 = false; });
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", "Which"), "64") << "32-bit Windows has one view";
}

TEST_F(Registry, CurrentUserIsTheLoggedOnUsersHiveWhileImpersonating) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Admin", "PC", "S-1-5-21-9-500", true, "C:\\Users\\Admin"};
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    SetText(HKEY_CURRENT_USER, "Software\\Vendor", "Who", "admin");
    HANDLE token = nullptr;
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    ASSERT_TRUE(ImpersonateLoggedOnUser(token));
    // The value just written belongs to the process user's hive; the impersonated user has none
    // yet.
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Vendor", "Who"), "<error 2>");
    SetText(HKEY_CURRENT_USER, "Software\\Vendor", "Who", "jane");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED)
        << "the user's token cannot write the machine's keys";
    // Needed before the next reads: until then HKEY_CURRENT_USER is still Jane's hive, and "admin"
    // would not be found.
    ASSERT_TRUE(RevertToSelf());
    CloseHandle(token);
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "Software\\Vendor", "Who"), "admin");
    // Her hive stays reachable by its SID after the impersonation has ended, which shows where
    // "jane" was written.
    EXPECT_EQ(Text(HKEY_USERS, "S-1-5-21-9-1001\\Software\\Vendor", "Who"), "jane");

    // failingCalls maps the name of a call to the error it is to fail with.
    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.failingCalls["ImpersonateLoggedOnUser"] = ERROR_ACCESS_DENIED; });
    // The first token has been closed, so a new one is needed. It stays the caller's to close even
    // when the impersonation fails.
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    EXPECT_FALSE(ImpersonateLoggedOnUser(token));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(token);
}

TEST_F(Registry, DeletingAKeyWithSubkeysFails) {
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App\\Sub"));
    // Refused while "Sub" exists; once that is deleted, the same call succeeds two lines below,
    // and a third time it finds nothing.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App\\sub"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Tree\\A\\B"));
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Tree"), ERROR_SUCCESS);
    // RegDeleteTree removes the named key itself along with what is below it, so "Tree" is not
    // listed either.
    EXPECT_TRUE(Subkeys(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor").empty());
    // A deleted key's open handle reports it.
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Gone");
    // The flag names the view that Create used by default. The key is deleted while a handle to it
    // is still open.
    ASSERT_EQ(RegDeleteKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Gone", KEY_WOW64_32KEY, 0), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("a"), 2), ERROR_KEY_DELETED);
    RegCloseKey(key);
}

TEST_F(Registry, EnumeratesSubkeysInNameOrderAndChecksAccess) {
    for (const char* name : {"b", "C", "a"}) {
        const std::string path = std::string("SOFTWARE\\Vendor\\") + name;
        RegCloseKey(Create(HKEY_LOCAL_MACHINE, path.c_str()));
    }
    // The order ignores case: sorted by character code, "C" (0x43) would come before "a" (0x61).
    // It does not follow the order of creation, unlike that of values.
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor"), (std::vector<std::string>{"a", "b", "C"}));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The rights asked for on opening decide, not those of the user: this process has just created
    // keys here, yet a KEY_READ handle cannot write.
    EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("a"), 2), ERROR_ACCESS_DENIED);
    char name[2];
    DWORD size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The size counts the terminator on the way in: "a" needs 2, so 1 is too small.
    size = 1;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(key);

    // A standard user reads the machine's keys but cannot write them.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    // Refused on opening already, before any write is tried.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(Registry, MachineFactsAreInTheirKeys) {
    // The test writes none of these values; they come with the machine. The unflagged read gives
    // the 32-bit folder, the flagged one the 64-bit folder.
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"),
              "C:\\Program Files (x86)");
    EXPECT_EQ(
        Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", KEY_WOW64_64KEY),
        "C:\\Program Files");
    HKEY key = nullptr;
    // Processors are numbered from 0, so this is the second one.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System\\CentralProcessor\\1", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD mhz = 0, size = sizeof mhz;
    EXPECT_EQ(RegQueryValueEx(key, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&mhz), &size), ERROR_SUCCESS);
    EXPECT_EQ(mhz, 2400u);
    RegCloseKey(key);
}

// The store under the registry on a failing disk: the write that fails is
// reported, and the key keeps every value it had, whole.
class RegistryOnAFailingDisk : public Registry, public ::testing::WithParamInterface<const char*> {};

TEST_P(RegistryOnAFailingDisk, AFailedWriteKeepsTheKeysValues) {
    // Both values are stored before the fault is set, so there is something to lose.
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Path", "C:\\Program Files\\Fenlo");
    SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Version", "1.61");
    // The lambda captures nothing; it can still call GetParam because that is a static member.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls[GetParam()] = ERROR_DISK_FULL; });
    // Opening the existing key must succeed in spite of the fault; only the changes below are to
    // fail.
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo");
    const std::string text = "1.62";
    // The size is the 4 characters of "1.62" and the terminator. The caller gets ERROR_CANTWRITE,
    // not the ERROR_DISK_FULL given to the store.
    EXPECT_EQ(RegSetValueEx(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), 5),
              ERROR_CANTWRITE);
    // Deleting a value changes the store as well, so it meets the same fault and must leave "Path"
    // in place.
    EXPECT_EQ(RegDeleteValue(key, "Path"), ERROR_CANTWRITE);
    RegCloseKey(key);
    // The faults are lifted before reading back, so that the checks below see what was kept and
    // not another failure.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });

    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Path"), "C:\\Program Files\\Fenlo");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Version"), "1.61");
    // A failed write must not leave a temporary file behind either, so the whole store directory
    // is searched for names with ":tmp".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(machine.Root() + "/registry"))
        EXPECT_EQ(entry.path().filename().string().find(":tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(EachFault, RegistryOnAFailingDisk,
                         ::testing::Values("store:create", "store:write", "store:replace"), [](const auto& info) {
                             // Names each run by the part after the colon, "store:write" becoming
                             // "write", since GoogleTest allows only letters, digits and
                             // underscores in such names.
                             std::string name = info.param;
                             return name.substr(name.find(':') + 1);
                         });

}  // namespace
