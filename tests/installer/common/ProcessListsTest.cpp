// The running processes as lists, and the ones that hold a path to be replaced.
#include "installer/common/ProcessLists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"
#include "installer/common/DebugPrivilege.h"
#include "installer/common/TerminateProcesses.h"
#include "win32/Processes.h"
#include "win32/Security.h"

namespace {

using installer::ProcessesToClose;

// Lists the processes of a simulated machine, marks those that hold a path and ends the marked
// ones. The listers fill two parallel vectors, names and ids, where equal indexes belong together;
// marking reads these and adds to the global kill list, which ending then works through. A new
// listing through ListRunningProcesses empties the kill list, so marking comes after it. The
// constructor gives each test the same four processes and version 6.1. The kill list and the debug
// privilege outlast a test, so the destructor resets both.
class ProcessListsTest : public runtest::RunFixture {
protected:
    ProcessListsTest() {
        ProcessesToClose.clear();
        installer::OsInfo.OsMajorVersion = 6;
        installer::OsInfo.OsMinorVersion = 1;
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            // The last field holds the access rights a process refuses. tool.exe refuses the full
            // query right but grants the limited one, while guard.exe refuses both, so its path
            // cannot be had.
            p.otherProcesses = {
                {4000, "C:\\Windows\\explorer.exe", ""},
                {4100, "C:\\Program Files\\Fenlo\\Velquin.exe", ""},
                {4200, "C:\\Prog\\tool.exe", "", 0, true, 1, 0x2000, PROCESS_QUERY_INFORMATION},
                {4300, "C:\\Secret\\guard.exe", "", 0, true, 1, 0x2000,
                 PROCESS_QUERY_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION},
            };
        });
    }
    ~ProcessListsTest() override {
        ProcessesToClose.clear();
        installer::SetPrivilege(false, installer::kDebugPrivilege);
    }

    // The first entry with this name decides: a second process of the same name under another id
    // is not looked at.
    static bool Listed(const std::vector<std::string>& names, const std::vector<std::string>& ids,
                       const std::string& name, const std::string& id) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return ids[i] == id;
        return false;
    }
    static std::vector<DWORD> MarkedIds() {
        std::vector<DWORD> ids;
        for (const auto& p : ProcessesToClose) ids.push_back(p.Id);
        return ids;
    }
};

TEST_F(ProcessListsTest, NamesOrFullPathsWithTheirIds) {
    // The leftover entry has no id beside it; unless the lister empties the vectors first, names
    // and ids would be one apart.
    std::vector<std::string> names{"stale"}, ids;
    const auto count = installer::ListProcessesToolhelp(names, ids, false);
    // The count comes back as a 16-bit number, so the size is narrowed to the same type for the
    // comparison.
    EXPECT_EQ(count, static_cast<std::int16_t>(names.size()));
    EXPECT_TRUE(Listed(names, ids, "Velquin.exe", "4100"));
    EXPECT_TRUE(Listed(names, ids, "guard.exe", "4300"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "stale"), 0);

    names.clear();
    ids.clear();
    installer::ListProcessesToolhelp(names, ids, true);
    EXPECT_TRUE(Listed(names, ids, "C:\\Program Files\\Fenlo\\Velquin.exe", "4100"));
    EXPECT_TRUE(Listed(names, ids, "C:\\Prog\\tool.exe", "4200")) << "opened with the limited right";
    EXPECT_FALSE(Listed(names, ids, "C:\\Secret\\guard.exe", "4300")) << "refuses both";
    EXPECT_EQ(names.size(), ids.size());
}

TEST_F(ProcessListsTest, AFolderTakesWhatLiesInsideItOnly) {
    const std::vector<std::string> names{"C:\\Program Files\\Fenlo\\Velquin.exe", "c:\\prog\\tool.exe",
                                         "C:\\Prog\\Sub\\helper.exe"};
    const std::vector<std::string> ids{"4100", "4200", "4250"};
    // These calls pass -1 with a folder and 0 with a file. "C:\Program Files\..." also begins with
    // "C:\Prog", so the match has to end at a backslash; comparing the bare prefix would mark 4100
    // too.
    installer::MarkProcessesToClose("C:\\Prog", -1, names, ids);
    EXPECT_EQ(MarkedIds(), (std::vector<DWORD>{4200, 4250}));
    // The entry keeps the spelling of the process list, not that of the path it was matched with.
    EXPECT_EQ(ProcessesToClose[0].Name, "c:\\prog\\tool.exe");
    // Marked again for another path: still once each.
    installer::MarkProcessesToClose("C:\\PROG\\TOOL.EXE", 0, names, ids);
    // The backslash at the end must not make this another folder: the same two processes match,
    // and neither is added again.
    installer::MarkProcessesToClose("C:\\Prog\\", -1, names, ids);
    EXPECT_EQ(MarkedIds(), (std::vector<DWORD>{4200, 4250}));
}

struct NameOnlyCase {
    const char* name;
    int major, minor;
    bool windows64;
    const char* listedName;
    bool marked;
};

class NameOnlyMatchTest : public ProcessListsTest, public ::testing::WithParamInterface<NameOnlyCase> {};

TEST_P(NameOnlyMatchTest, OnlyOn64BitXpAndServer2003AndNeverTheSetupsOwn) {
    const NameOnlyCase& c = GetParam();
    installer::OsInfo.OsMajorVersion = c.major;
    installer::OsInfo.OsMinorVersion = c.minor;
    installer::OsInfo.Is64BitWindows = c.windows64;
    const std::string listed = c.listedName;
    // The listed name has no folder, so it can match by file name alone, and the blanks around it
    // must not prevent that.
    installer::MarkProcessesToClose("C:\\Any\\Folder\\" + listed, 0, {" " + listed + " "}, {"77"});
    EXPECT_EQ(!ProcessesToClose.empty(), c.marked);
}

// A bare name counts on 64-bit 5.1 and 5.2. The same name is ignored on 32-bit 5.1, on 5.0 and on
// 6.1, and setup.exe and Brimtal2.exe are left out even where names count.
INSTANTIATE_TEST_SUITE_P(Table, NameOnlyMatchTest,
                         ::testing::Values(NameOnlyCase{"Xp64", 5, 2, true, "velquin.exe", true},
                                           NameOnlyCase{"Xp64Setup", 5, 1, true, "setup.exe", false},
                                           NameOnlyCase{"Xp64Brimtal2", 5, 2, true, "Brimtal2.exe", false},
                                           NameOnlyCase{"Xp32", 5, 1, false, "velquin.exe", false},
                                           NameOnlyCase{"Windows2000", 5, 0, true, "velquin.exe", false},
                                           NameOnlyCase{"Windows7", 6, 1, true, "velquin.exe", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Listing per platform ------------------------------------------------------------

// Which lister a platform uses shows in what is left when the other one fails.
enum class Lister { Toolhelp, Psapi };

struct PlatformCase {
    const char* name;
    int platformId, major, minor;
    bool useToolhelp;
    Lister lister;
    bool fullPaths;
};

class PlatformListTest : public ProcessListsTest, public ::testing::WithParamInterface<PlatformCase> {
protected:
    static bool ListWith(const PlatformCase& c, const char* failing, std::vector<std::string>& names,
                         std::vector<std::string>& ids) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            // Failures set by an earlier call are removed, so at most one lister fails at a time.
            p.failingCalls.clear();
            if (failing) p.failingCalls[failing] = ERROR_ACCESS_DENIED;
        });
        // The version goes into the globals as well as the arguments, so that code reading either
        // sees the same system.
        installer::OsInfo.OsMajorVersion = c.major;
        installer::OsInfo.OsMinorVersion = c.minor;
        return installer::ListRunningProcesses(names, ids, c.platformId, c.major, c.minor, c.useToolhelp);
    }
};

TEST_P(PlatformListTest, TheListerAndTheNamesFollowThePlatform) {
    const PlatformCase& c = GetParam();
    // An entry from an earlier search, which the new listing has to remove.
    ProcessesToClose.push_back({9, "old"});
    std::vector<std::string> names{"stale"}, ids{"1"};
    // The lister that should not be used is made to fail: a full list then shows that the expected
    // one did the work.
    const char* other = c.lister == Lister::Toolhelp ? "EnumProcesses" : "CreateToolhelp32Snapshot";
    ASSERT_TRUE(ListWith(c, other, names, ids));
    EXPECT_TRUE(ProcessesToClose.empty()) << "listing starts a new kill list";
    EXPECT_EQ(names.size(), ids.size());
    EXPECT_EQ(std::count(names.begin(), names.end(), "stale"), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "1"), 0) << "both lists start empty";
    const std::string velquin = c.fullPaths ? "C:\\Program Files\\Fenlo\\Velquin.exe" : "Velquin.exe";
    EXPECT_TRUE(Listed(names, ids, velquin, "4100"));

    // Now the expected lister fails while the other would work. The result must be false with no
    // names, so there is no falling back from one to the other.
    const char* used = c.lister == Lister::Toolhelp ? "CreateToolhelp32Snapshot" : "EnumProcesses";
    EXPECT_FALSE(ListWith(c, used, names, ids));
    EXPECT_TRUE(names.empty());
}

// Platform 1 uses Toolhelp and gives bare names. On platform 2, 5.0 stays with Psapi although
// Toolhelp is asked for, and 5.1 uses Psapi where it is not; 5.2 and 6.1 with the flag use
// Toolhelp, and all of these give full paths.
INSTANTIATE_TEST_SUITE_P(Table, PlatformListTest,
                         ::testing::Values(PlatformCase{"Windows98", 1, 4, 10, false, Lister::Toolhelp, false},
                                           PlatformCase{"WindowsNt4", 2, 4, 0, true, Lister::Psapi, true},
                                           PlatformCase{"Windows2000EvenWithToolhelp", 2, 5, 0, true, Lister::Psapi,
                                                        true},
                                           PlatformCase{"Xp32", 2, 5, 1, false, Lister::Psapi, true},
                                           PlatformCase{"Xp64", 2, 5, 2, true, Lister::Toolhelp, true},
                                           PlatformCase{"Windows7x64", 2, 6, 1, true, Lister::Toolhelp, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessListsTest, AnUnknownPlatformListsNothing) {
    std::vector<std::string> names, ids;
    // Platform 3 is neither of the two in the table; the valid version and the Toolhelp flag must
    // not make up for that.
    EXPECT_FALSE(installer::ListRunningProcesses(names, ids, 3, 6, 1, true));
    EXPECT_TRUE(names.empty());
}

TEST_F(ProcessListsTest, MediumIntegritySearchListsExecutableNamesExceptOnWindows2000) {
    std::vector<std::string> names, ids;
    ASSERT_TRUE(installer::ListProcessesMediumIL(names, ids, 2, 6, 1));
    EXPECT_TRUE(Listed(names, ids, "Velquin.exe", "4100"));
    EXPECT_TRUE(Listed(names, ids, "guard.exe", "4300")) << "names need no access to the process";
    // The same vectors are used again, and 5.0 now gives the full path where 6.1 gave the bare
    // name.
    ASSERT_TRUE(installer::ListProcessesMediumIL(names, ids, 2, 5, 0));
    EXPECT_TRUE(Listed(names, ids, "C:\\Program Files\\Fenlo\\Velquin.exe", "4100"));
}

TEST_F(ProcessListsTest, PsapiReturnsEveryOneOfAHundredProcessesInOrder) {
    // The hundred ids run from 50000000 to 50000099, so each has eight digits and begins with
    // "500000", which the filter below relies on.
    constexpr DWORD kFirstId = 50000000;
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.otherProcesses.clear();
        for (DWORD i = 0; i < 100; ++i)
            p.otherProcesses.push_back({kFirstId + i, "C:\\Apps\\app" + std::to_string(i) + ".exe", ""});
        // This one refuses reading its memory and nothing else, which is enough to keep it out of
        // the list.
        p.otherProcesses.push_back({6000, "C:\\Apps\\locked.exe", "", 0, true, 1, 0x2000, PROCESS_VM_READ});
    });
    std::vector<std::string> names{"stale"}, ids;
    const std::int16_t count = installer::ListProcessesPsapi(names, ids);
    EXPECT_EQ(count, static_cast<std::int16_t>(names.size()));
    ASSERT_EQ(names.size(), ids.size());
    std::vector<std::string> listed;
    // Only the profile's: the machine's own processes (this one too) have ids below any Linux process id limit.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i].size() == 8 && ids[i].starts_with("500000")) listed.push_back(ids[i] + "=" + names[i]);
    ASSERT_EQ(listed.size(), 100u);
    // The ids must come in the order of the profile, each with its own name: index 7 is 50000007
    // with app7.exe.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(listed[i], std::to_string(kFirstId + i) + "=C:\\Apps\\app" + std::to_string(i) + ".exe");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "6000"), 0) << "a process that cannot be read is left out";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "0"), 0) << "nor the idle process";
}

// ---- Privileges and ending -----------------------------------------------------------

// Whether the privilege is enabled in this process's token (read by an adjustment that
// sets it back as it was).
bool PrivilegeEnabled(const char* name) {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token);
    LUID luid{};
    LookupPrivilegeValue(nullptr, name, &luid);
    // Attributes of 0 ask for the privilege to be switched off.
    TOKEN_PRIVILEGES off{1, {{luid, 0}}}, previous{};
    // Windows reports in previous just what this call changed. A privilege that was on comes back
    // with count 1 and its enabled bit; one already off gives count 0, which is why the result
    // checks both.
    AdjustTokenPrivileges(token, FALSE, &off, sizeof off, &previous, nullptr);
    // Puts the old state back, so that asking does not change the answer of the next call. With a
    // count of 0 there is nothing to restore.
    AdjustTokenPrivileges(token, FALSE, &previous, sizeof previous, nullptr, nullptr);
    CloseHandle(token);
    return previous.PrivilegeCount == 1 && (previous.Privileges[0].Attributes & SE_PRIVILEGE_ENABLED) != 0;
}

TEST_F(ProcessListsTest, APrivilegeIsSwitchedOnAndOffAndAnUnknownOneFails) {
    EXPECT_TRUE(installer::SetPrivilege(true, installer::kDebugPrivilege));
    EXPECT_TRUE(PrivilegeEnabled("SeDebugPrivilege"));
    EXPECT_TRUE(installer::SetPrivilege(true, installer::kDebugPrivilege)) << "already on";
    EXPECT_TRUE(PrivilegeEnabled("SeDebugPrivilege"));
    EXPECT_TRUE(installer::SetPrivilege(false, installer::kDebugPrivilege));
    EXPECT_FALSE(PrivilegeEnabled("SeDebugPrivilege"));
    EXPECT_TRUE(PrivilegeEnabled("SeChangeNotifyPrivilege")) << "the others keep their state";
    // The name has no LUID on the system, so the failure comes before any adjustment of the token.
    EXPECT_FALSE(installer::SetPrivilege(true, "SeNoSuchPrivilege"));
    // Here the name is known and the adjustment itself fails; that error must reach the caller
    // too.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["AdjustTokenPrivileges"] = 5; });
    EXPECT_FALSE(installer::SetPrivilege(true, installer::kDebugPrivilege));
}

// A process that has been ended is gone from the profile's list, so being found by id means it
// still runs.
bool Running(DWORD pid) {
    for (const auto& p : win32::GetSystemProfile().otherProcesses)
        if (p.pid == pid) return true;
    return false;
}

TEST_F(ProcessListsTest, AnEmptyKillListEndsNothingAndSucceeds) {
    EXPECT_TRUE(installer::TerminateListedProcesses());
    // The four are those of the constructor: an empty kill list must not be taken as leave to end
    // others.
    EXPECT_EQ(win32::GetSystemProfile().otherProcesses.size(), 4u);
    EXPECT_FALSE(PrivilegeEnabled("SeDebugPrivilege"));
}

TEST_F(ProcessListsTest, EachListedProcessIsEndedAndAFailureDoesNotStopTheOthers) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        // The false makes this process one that cannot be ended.
        p.otherProcesses.push_back({4400, "C:\\Prog\\stuck.exe", "", 0, false});
        p.otherProcesses.push_back({4500, "C:\\Prog\\last.exe", ""});
    });
    // The stuck process stands in the middle, so 4500 ends only if the loop goes on after the
    // failure.
    ProcessesToClose = {{4100, "C:\\Program Files\\Fenlo\\Velquin.exe"},
                        {4400, "C:\\Prog\\stuck.exe"},
                        {4500, "last.exe"}};  // Windows 9x lists names only
    // One failure makes the whole result false, though the other two processes are ended.
    EXPECT_FALSE(installer::TerminateListedProcesses());
    EXPECT_FALSE(Running(4100));
    EXPECT_TRUE(Running(4400));
    EXPECT_FALSE(Running(4500));
    EXPECT_EQ(ProcessesToClose.size(), 3u) << "the list is kept";
    EXPECT_FALSE(PrivilegeEnabled("SeDebugPrivilege")) << "switched off again";
}

// The list is made before the user answers a question: by then a listed process may
// have ended, and its id may belong to another program.
TEST_F(ProcessListsTest, AProcessGoneSinceCountsAsEndedAndAReusedIdIsLeftAlone) {
    ProcessesToClose = {{4100, "C:\\Program Files\\Fenlo\\Velquin.exe"}, {4200, "C:\\Prog\\tool.exe"}};
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        // Both processes disappear, but 4200 comes back at once with another path and start time.
        // The kill list still names tool.exe for that id, and this mismatch must protect the new
        // program.
        std::erase_if(p.otherProcesses, [](const win32::OtherProcess& o) { return o.pid == 4100 || o.pid == 4200; });
        win32::OtherProcess successor{4200, "C:\\Windows\\system32\\svchost.exe", ""};
        successor.startTime = 2;
        p.otherProcesses.push_back(successor);
    });
    // Neither listed program runs any more, which is all the caller wanted, so the result is true
    // although nothing was ended here.
    EXPECT_TRUE(installer::TerminateListedProcesses());
    EXPECT_TRUE(Running(4200)) << "the program that took over the id runs on";
}

TEST_F(ProcessListsTest, AHandleToAnEndedProcessNeverReachesTheProcessThatReusedItsId) {
    // The handle is opened while Velquin.exe still runs, so it belongs to that process and not to
    // the number 4100.
    const HANDLE old = OpenProcess(PROCESS_TERMINATE, FALSE, 4100);
    ASSERT_NE(old, nullptr);
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        std::erase_if(p.otherProcesses, [](const win32::OtherProcess& o) { return o.pid == 4100; });
        win32::OtherProcess successor{4100, "C:\\Windows\\notepad.exe", ""};
        // The start time tells the two holders of the id apart, even though the number is the
        // same.
        successor.startTime = 7;
        p.otherProcesses.push_back(successor);
    });
    // The process behind the handle has ended, so the call fails; looking up the id again would
    // have hit notepad.exe.
    EXPECT_FALSE(TerminateProcess(old, 0));
    EXPECT_TRUE(Running(4100));
    CloseHandle(old);
}

}  // namespace
