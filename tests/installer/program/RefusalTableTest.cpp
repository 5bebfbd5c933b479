// The pre-install checks' refusals, each through the installer's own start: the exit
// code of every refusal in the table, and the two switches that pass checks by: "/DIAG"
// alone reports no hardware shortfall (it writes its log instead), "/BYPASSCHECKS"
// skips the refused systems and the hardware.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassicStartFixture.h"
#include "DefinitionBuilder.h"
#include "win32/SystemProfile.h"

// Named: the test programs compile their sources together.
namespace refusal_table_test {

using installertest::SectionLines;

struct RefusalCase {
    const char* name;
    std::vector<std::string> programInfo;    // after NAME, VERSION, UNINSTALLSUPPORT:0
    std::vector<std::string> prerequisites;  // the <PREREQUISITES> section
    std::function<void(win32::SystemProfile&)> machine;
    std::string switches;
    int code;  // 0: the check let the installer on (the classic form, or /DIAG's log)
};

void NoChange(win32::SystemProfile&) {}

void StandardUser(win32::SystemProfile& p) {
    p.processUser.administrator = false;
    p.loggedOnUser.administrator = false;
    p.elevated = false;
}

void FailingRedirection(win32::SystemProfile& p) { p.failingCalls["Wow64DisableWow64FsRedirection"] = 5; }

const RefusalCase kCases[] = {
    {"BypassAdminCheckWithAllowNonAdmin", {}, {"BYPASSADMINCHECK:1", "ALLOWNONADMIN:1"}, NoChange, "", 2},
    {"RedirectionNotWorking", {"INSTALLAS64BIT:1"}, {}, FailingRedirection, "", 15},
    {"RefusedSystem", {}, {"NOINSTALLOS:7"}, NoChange, "", 29},
    {"RefusedSystemBypassed", {}, {"NOINSTALLOS:7"}, NoChange, "/BYPASSCHECKS", 0},
    {"AdministratorRequired", {}, {}, StandardUser, "", 30},
    {"Memory", {}, {"RAM:8G"}, NoChange, "", 31},
    {"CpuSpeed", {}, {"CPU:9G"}, NoChange, "", 32},
    {"CpuCount", {}, {"CPUCOUNT:4"}, NoChange, "", 32},
    {"Resolution", {}, {"VIDEORES:1920x1200"}, NoChange, "", 33},
    {"ColourDepth", {}, {"VIDEOBIT:32"}, [](win32::SystemProfile& p) { p.colorBits = 16; }, "", 34},
    {"HardwareBypassed", {}, {"RAM:8G", "VIDEORES:1920x1200"}, NoChange, "/BYPASSCHECKS", 0},
    {"HardwareUnderDiag", {}, {"RAM:8G", "CPUCOUNT:4", "VIDEOBIT:32"}, NoChange, "/DIAG", 0},
    {"AdministratorUnderDiag", {}, {}, StandardUser, "/DIAG", 0},
};

class RefusalTable : public installertest::ClassicStartFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTable, EndsWithTheCodeOfTheRefusal) {
    const RefusalCase& c = GetParam();
    win32::EditSystemProfile(c.machine);
    std::vector<std::string> info = {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0"};
    info.insert(info.end(), c.programInfo.begin(), c.programInfo.end());
    WriteDefinition({{"PROGRAMINFO", info},
                     {"PREREQUISITES", c.prerequisites},
                     {"GUI", {"GUITYPE:CLASSIC"}},
                     {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}}});
    const std::optional<int> code = Start(c.switches);
    EXPECT_EQ(code.value_or(0), c.code);
    if (c.code != 0) {
        EXPECT_FALSE(Exists("C:\\Program Files (x86)\\Velquin 1.62")) << "nothing installed";
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, RefusalTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace refusal_table_test
