// The running processes as lists, and the ones that hold a path to be replaced.
#include "installer/common/ProcessLists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"
#include "win32/Processes.h"

namespace {

using installer::ProcessesToClose;

class ProcessListsTest : public runtest::RunFixture {
protected:
    ProcessListsTest() {
        ProcessesToClose.clear();
        installer::OsInfo.OsMajorVersion = 6;
        installer::OsInfo.OsMinorVersion = 1;
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.otherProcesses = {
                {4000, "C:\\Windows\\explorer.exe", ""},
                {4100, "C:\\Program Files\\Fenlo\\Velquin.exe", ""},
                {4200, "C:\\Prog\\tool.exe", "", 0, true, 1, 0x2000, PROCESS_QUERY_INFORMATION},
                {4300, "C:\\Secret\\guard.exe", "", 0, true, 1, 0x2000,
                 PROCESS_QUERY_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION},
            };
        });
    }
    ~ProcessListsTest() override { ProcessesToClose.clear(); }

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
    std::vector<std::string> names{"stale"}, ids;
    const auto count = installer::ListProcessesToolhelp(names, ids, false);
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
    installer::MarkProcessesToClose("C:\\Prog", -1, names, ids);
    EXPECT_EQ(MarkedIds(), (std::vector<DWORD>{4200, 4250}));
    EXPECT_EQ(ProcessesToClose[0].Name, "c:\\prog\\tool.exe");
    // Marked again for another path: still once each.
    installer::MarkProcessesToClose("C:\\PROG\\TOOL.EXE", 0, names, ids);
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
    installer::MarkProcessesToClose("C:\\Any\\Folder\\" + listed, 0, {" " + listed + " "}, {"77"});
    EXPECT_EQ(!ProcessesToClose.empty(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(Table, NameOnlyMatchTest,
                         ::testing::Values(NameOnlyCase{"Xp64", 5, 2, true, "velquin.exe", true},
                                           NameOnlyCase{"Xp64Setup", 5, 1, true, "setup.exe", false},
                                           NameOnlyCase{"Xp64Brimtal2", 5, 2, true, "Brimtal2.exe", false},
                                           NameOnlyCase{"Xp32", 5, 1, false, "velquin.exe", false},
                                           NameOnlyCase{"Windows2000", 5, 0, true, "velquin.exe", false},
                                           NameOnlyCase{"Windows7", 6, 1, true, "velquin.exe", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
