// Machine facts, special folders and the environment from the profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/Security.h"
#include "win32/SystemInfo.h"
#include "win32/TestSystem.h"

namespace {

// Checks that the Win32 calls reporting on the machine, its users, folders and environment answer
// from the current SystemProfile. The fixture's TestSystem supplies a default profile; tests
// change it with EditSystemProfile and call the API again, so later answers in a test depend on
// the edits before them. Some tests also look past the API, at the host folders that back the
// simulated drive. The host user test is different: it changes the real process environment and
// has to put it back.
class SystemInfo : public ::testing::Test {
protected:
    win32::TestSystem machine;
};

TEST_F(SystemInfo, VersionRecordFollowsTheProfileAndCanFail) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.version = win32::OsVersion{5, 2, 3790, VER_PLATFORM_WIN32_NT, "Service Pack 2", 2, 0, 0, VER_NT_WORKSTATION};
    });
    OSVERSIONINFOEX info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 2u);
    EXPECT_EQ(std::string(info.szCSDVersion), "Service Pack 2");
    EXPECT_EQ(info.wServicePackMajor, 2);
    // 12 bytes matches neither version structure, so the call must refuse it instead of filling
    // part of the record.
    info.dwOSVersionInfoSize = 12;
    EXPECT_FALSE(GetVersionEx(&info));
    // The lambdas capture nothing, so they convert to plain function pointers, and each sets up
    // its own buffers and size fields. The api text doubles as the key into failingCalls, so it
    // must match the name the layer looks up.
    struct Failure {
        const char* api;
        bool (*call)();
    } failures[] = {
        {"GetVersionEx",
         [] {
             OSVERSIONINFO v{};
             v.dwOSVersionInfoSize = sizeof v;
             return GetVersionEx(&v) != FALSE;
         }},
        {"IsWow64Process",
         [] {
             BOOL wow = FALSE;
             return IsWow64Process(GetCurrentProcess(), &wow) != FALSE;
         }},
        {"GlobalMemoryStatusEx",
         [] {
             MEMORYSTATUSEX m{};
             m.dwLength = sizeof m;
             return GlobalMemoryStatusEx(&m) != FALSE;
         }},
        {"GetWindowsDirectory",
         [] {
             char b[MAX_PATH];
             return GetWindowsDirectory(b, MAX_PATH) != 0;
         }},
        {"GetComputerName",
         [] {
             char b[32];
             DWORD n = sizeof b;
             return GetComputerName(b, &n) != FALSE;
         }},
    };
    // Each call has to succeed first; otherwise a failure after the edit would not prove that the
    // edit caused it. Entries stay in failingCalls from one round to the next, which is harmless
    // because each round tries a different function.
    for (const auto& f : failures) {
        EXPECT_TRUE(f.call()) << f.api;
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.failingCalls[f.api] = ERROR_ACCESS_DENIED; });
        EXPECT_FALSE(f.call()) << f.api;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << f.api;
    }
}

TEST_F(SystemInfo, SixtyFourBitWindowsAndMeasurements) {
    BOOL wow = FALSE;
    // The default profile is 64-bit Windows running a 32-bit process: WOW64 is reported, the
    // native architecture is AMD64, and the process's own view is Intel.
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow));
    EXPECT_TRUE(wow);
    SYSTEM_INFO native{}, own{};
    GetNativeSystemInfo(&native);
    GetSystemInfo(&own);
    EXPECT_EQ(native.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_EQ(own.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_INTEL);
    EXPECT_EQ(native.dwNumberOfProcessors, 2u);
    char folder[MAX_PATH] = {};
    EXPECT_GT(GetSystemWow64Directory(folder, MAX_PATH), 0u);
    EXPECT_EQ(std::string(folder), "C:\\Windows\\SysWOW64");
    MEMORYSTATUS old{};
    GlobalMemoryStatus(&old);
    EXPECT_EQ(old.dwTotalPhys, 0x7FFFFFFFu) << "4 GB shows as 2 GB - 1 to the old call";

    // The same process now runs on 32-bit Windows, so WOW64 must be off and the SysWOW64 query
    // must fail.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.windows64 = false;
        p.processorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
        p.connection = win32::Connection::Offline;
    });
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow));
    EXPECT_FALSE(wow);
    EXPECT_EQ(GetSystemWow64Directory(folder, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
    // The call returns FALSE when offline but still has to fill in the flags.
    DWORD flags = 0;
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
    EXPECT_TRUE(flags & INTERNET_CONNECTION_OFFLINE);
}

TEST_F(SystemInfo, SpecialFoldersBelongToTheThreadsUser) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        // Only the logged-on user becomes Jane; the process still runs as User, so the table below
        // expects User's folders until the thread impersonates her.
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
        p.specialFolders[CSIDL_COMMON_DOCUMENTS] = "";
    });
    struct Case {
        int csidl;
        const char* folder;
    } cases[] = {
        {CSIDL_APPDATA, "C:\\Users\\User\\AppData\\Roaming"},
        {CSIDL_PROGRAM_FILES, "C:\\Program Files (x86)"},
        {CSIDL_PROGRAM_FILESX86, "C:\\Program Files (x86)"},
        {CSIDL_COMMON_PROGRAMS, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
        {CSIDL_SYSTEMX86, "C:\\Windows\\SysWOW64"},
        {CSIDL_COMMON_DOCUMENTS, ""},
    };
    for (const auto& c : cases) {
        char path[MAX_PATH] = {};
        const HRESULT hr = SHGetFolderPath(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, path);
        // The folder column carries both expectations: with text the call must succeed and give
        // that path, without text it must fail and leave path empty.
        EXPECT_EQ(SUCCEEDED(hr), *c.folder != '\0') << c.csidl;
        EXPECT_EQ(std::string(path), c.folder) << c.csidl;
    }
    HANDLE token = nullptr;
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
    // From here to RevertToSelf the thread acts as Jane, so folder, user name and administrator
    // checks must all switch to her.
    ASSERT_TRUE(ImpersonateLoggedOnUser(token));
    char path[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_APPDATA, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::string(path), "C:\\Users\\Jane\\AppData\\Roaming");
    char name[64] = {};
    DWORD size = sizeof name;
    ASSERT_TRUE(GetUserName(name, &size));
    EXPECT_EQ(std::string(name), "Jane");
    EXPECT_FALSE(IsUserAnAdmin());
    // Without this the last check would still be answered for Jane, who is not an administrator.
    RevertToSelf();
    CloseHandle(token);
    EXPECT_TRUE(IsUserAnAdmin());
}

// The machine made from a profile with two users: each user's folders, the shared
// ones and the system's are on disk; with one user, that user's.
TEST_F(SystemInfo, TheMachineHasTheFoldersOfEachUser) {
    // The fixture has already built its machine, so Jane's folders can exist only if the edit
    // itself creates them.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.loggedOnUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    const char* folders[] = {
        "C:\\Users\\User\\Desktop",
        "C:\\Users\\User\\AppData\\Local\\Temp",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup",
        "C:\\Users\\Jane\\Desktop",
        "C:\\Users\\Jane\\AppData\\Local\\Temp",
        "C:\\Users\\Jane\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup",
        "C:\\Users\\Public\\Desktop",
        "C:\\Program Files\\Common Files",
        "C:\\Windows\\System32",
        "C:\\Windows\\SysWOW64",
    };
    for (const char* folder : folders) EXPECT_TRUE(std::filesystem::is_directory(machine.Host(folder))) << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(machine.Host("C:\\Windows\\SysWOW64\\psapi.dll")));

    // A second machine starts from its own default profile, so the edit that added Jane must not
    // carry over to it.
    win32::TestSystem single;
    EXPECT_TRUE(std::filesystem::is_directory(single.Host("C:\\Users\\User\\AppData\\Local\\Temp")));
    EXPECT_FALSE(std::filesystem::exists(single.Host("C:\\Users\\Jane")));
}

// Each start sets the machine up again: what has gone since is made again, and a
// folder that now stands in another case is found, not made a second time.
TEST_F(SystemInfo, ASecondStartMakesWhatHasGone) {
    namespace fs = std::filesystem;
    // The host paths are taken while the entries still exist; the removals and the rename then go
    // straight to the host, behind the Win32 layer's back.
    const std::string temp = machine.Host("C:\\Users\\User\\AppData\\Local\\Temp");
    const std::string library = machine.Host("C:\\Windows\\System32\\psapi.dll");
    const fs::path programFiles = machine.Host("C:\\Program Files");
    fs::remove_all(temp);
    fs::remove(library);
    fs::rename(programFiles / "Common Files", programFiles / "COMMON FILES");
    fs::create_directories(programFiles / "COMMON FILES");

    // Setting the profile to its present value changes no setting; it only runs the setup again.
    win32::SetSystemProfile(win32::GetSystemProfile());
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(fs::is_regular_file(library));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(programFiles)) names.push_back(entry.path().filename().string());
    // Comparing the whole listing catches a second "Common Files" made beside the renamed folder.
    EXPECT_EQ(names, std::vector<std::string>{"COMMON FILES"});
}

// The logged-on user of the host is named by the login's environment, as a shell names
// it, and by the account database only without one.
TEST_F(SystemInfo, TheHostsUserComesFromTheLoginsEnvironment) {
    struct Saved {
        const char* variable;
        // nullopt means the variable was unset, which must be restored differently from one set to
        // an empty value.
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* variable : {"LOGNAME", "USER"}) {
        const char* value = std::getenv(variable);
        // The text is copied because setenv and unsetenv may invalidate the pointer getenv
        // returned.
        saved.push_back({variable, value ? std::optional<std::string>(value) : std::nullopt});
    }
    const passwd* account = getpwuid(getuid());
    // This can end the test early, so it stands before the first change to the environment. The
    // loop below uses EXPECT, so a mismatch there still reaches the restoring code.
    ASSERT_NE(account, nullptr);
    // Copied because a later getpwuid call may overwrite the record it returned.
    const std::string databaseName = account->pw_name;
    struct Case {
        const char* logname;  // null: unset
        const char* user;
        std::string expected;
    } cases[] = {
        {"jane", "bob", "jane"}, {nullptr, "bob", "bob"}, {"", "bob", "bob"}, {nullptr, nullptr, databaseName}};
    for (const auto& c : cases) {
        for (const auto& [variable, value] : {std::pair{"LOGNAME", c.logname}, std::pair{"USER", c.user}}) {
            if (value)
                setenv(variable, value, 1);
            else
                unsetenv(variable);
        }
        // Built anew for each case, after the variables are set, so that it reads them as they now
        // stand.
        const win32::SystemProfile profile = win32::MachineProfile();
        EXPECT_EQ(profile.processUser.name, c.expected)
            << (c.logname ? c.logname : "-") << " " << (c.user ? c.user : "-");
        EXPECT_EQ(profile.loggedOnUser.profileFolder, "C:\\Users\\" + c.expected);
    }
    // The environment belongs to the whole process, so leftovers would reach later tests in the
    // same run.
    for (const auto& [variable, value] : saved) {
        if (value)
            setenv(variable, value->c_str(), 1);
        else
            unsetenv(variable);
    }
}

TEST_F(SystemInfo, EnvironmentFollowsTheProfileAndExpands) {
    char out[MAX_PATH] = {};
    // Unknown names such as %NOPE% and a percent sign without a partner must come through
    // unchanged.
    ASSERT_GT(ExpandEnvironmentStrings("%SystemRoot%\\x;%ProgramFiles%;%NOPE%;50%", out, MAX_PATH), 0u);
    EXPECT_EQ(std::string(out), "C:\\Windows\\x;C:\\Program Files (x86);%NOPE%;50%");
    ASSERT_TRUE(SetEnvironmentVariable("Qorm", "1"));
    // Set as Qorm and read as QORM, since names ignore case. On success the result is the length
    // without the terminating null, here 1.
    EXPECT_EQ(GetEnvironmentVariable("QORM", out, MAX_PATH), 1u);
    ASSERT_TRUE(SetEnvironmentVariable("Qorm", nullptr));
    EXPECT_EQ(GetEnvironmentVariable("QORM", out, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
    // 5 is the length of "AMD64", the native architecture that a 32-bit process sees in this
    // variable.
    EXPECT_EQ(GetEnvironmentVariable("PROCESSOR_ARCHITEW6432", out, MAX_PATH), 5u);
    // A buffer that is too small gets the needed size including the null: "User" takes 4 + 1 = 5,
    // which does not fit in 2.
    EXPECT_EQ(GetEnvironmentVariable("USERNAME", out, 2), 5u) << "needed size when too small";
}

}  // namespace
