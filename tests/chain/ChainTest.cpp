// The Velquin setup as a user runs it, every program a process of a fresh machine: the
// launcher in the setup folder runs the installer silently, the installed Velquin
// (which a shell can start) starts in its program folder and ends, the uninstall
// entry's command removes it, and the machine is as it was but for what stays by
// design. Once fresh; once as an upgrade of Velquin 1.61. The programs run on virtual
// time, but for the upgrade itself: the installer waits for the old version's
// uninstaller, another process, by the second, which only the real clock keeps in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ChainMachine.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"

namespace {

using namespace chaintest;

class ChainTest : public ::testing::Test {
protected:
    ChainTest() { FillSetup(machine_, kSetup); }

    static bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // What the install made, each piece by name.
    static void ExpectInstalled(const MachineState& before, const std::string& version) {
        const std::vector<std::string> made = ChangedSince(before);
        for (const std::string& piece :
             {std::string("Fenlo\\Velquin\\Velquin.exe"), std::string("Fenlo\\Velquin\\Fenlo_DLL.dll"),
              std::string("Fenlo\\Velquin\\Readme.txt"), std::string("Fenlo\\Velquin\\Uninstall-Velquin.exe"),
              "Programs\\Velquin " + version + "\\Velquin.lnk",
              "Programs\\Velquin " + version + "\\Uninstall Velquin.lnk", std::string("Desktop\\Velquin.lnk"),
              std::string("Classes\\.fpl"), std::string("Fenlo\\Velquin :InstallDir"),
              "Uninstall\\Velquin " + version + " :UninstallString"})
            EXPECT_TRUE(std::any_of(made.begin(), made.end(),
                                    [&](const std::string& line) { return line.find(piece) != std::string::npos; }))
                << "the install made " << piece;
    }

    // Programs started from now on run on virtual time (none: on the real clock).
    void OnVirtualTime(bool on) {
        clock_.reset();
        if (!on) return;
        clock_.emplace();
        clock_->SetAutoAdvance(true);
    }

    win32::TestSystem machine_;
    std::optional<win32::VirtualClock> clock_;
};

TEST_F(ChainTest, AmbrelInstallsVelquinWhichStartsAndTheEntryRemovesIt) {
    OnVirtualTime(true);
    const MachineState before;
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    ExpectInstalled(before, "1.62");
    ExpectStartableFromAShell(machine_);

    EXPECT_EQ(RunInstalledVelquin(), 0u);
    EXPECT_TRUE(Exists(std::string(kProgramFolder) + "\\Velquin.ini")) << "Velquin ended and kept its settings";

    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

// Velquin 1.61 from a setup that differs from 1.62's in its version only, used: Velquin
// has kept its settings and the user has saved a position list in its folder.
TEST_F(ChainTest, AnUpgradeOf161KeepsTheUsersFilesAndRemovesBothVersionsAfterwards) {
    const std::string oldSetup = "C:\\Setup161";
    FillSetup(machine_, oldSetup);
    std::string definition = machine_.ReadFile(oldSetup + "\\Qormset.dat");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"VERSION:1.62", "VERSION:1.61"},
                                   {"UPGRADETHIS:Velquin 1.61\n", ""},
                                   {"<VALUE>Version<TO>1.62", "<VALUE>Version<TO>1.61"}}) {
        const std::size_t at = definition.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        definition.replace(at, from.size(), to);
    }
    machine_.WriteFile(oldSetup + "\\Qormset.dat", definition);
    const MachineState before;
    OnVirtualTime(true);

    ASSERT_EQ(RunLauncher(oldSetup, "/SILENT"), 0u);
    ExpectInstalled(before, "1.61");
    ASSERT_EQ(RunInstalledVelquin(), 0u);
    const std::string settings = machine_.ReadFile(std::string(kProgramFolder) + "\\Velquin.ini");
    ASSERT_FALSE(settings.empty()) << "Velquin kept its settings";
    const std::string list = std::string(kProgramFolder) + "\\Scan.fpl";
    machine_.WriteFile(list, "0\t0\r\n10\t5\r\n");

    OnVirtualTime(false);
    ASSERT_EQ(RunLauncher(kSetup, "/SILENT"), 0u);
    fenlo_test::AwaitProcessesNamed(kUninstaller);  // the old version's working copy
    OnVirtualTime(true);
    ExpectStartableFromAShell(machine_);
    EXPECT_TRUE(UninstallString("Velquin 1.61").empty()) << "1.61's own uninstaller removed it";
    EXPECT_FALSE(UninstallString("Velquin 1.62").empty());
    EXPECT_EQ(machine_.ReadFile(std::string(kProgramFolder) + "\\Velquin.ini"), settings);
    EXPECT_EQ(machine_.ReadFile(list), "0\t0\r\n10\t5\r\n");
    EXPECT_TRUE(Exists(std::string(kProgramFolder) + "\\Velquin.exe"));
    char temp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, temp);
    EXPECT_FALSE(Exists(std::string(temp) + "QormUpgradeTemp")) << "the kept files' temporary folder went";
    EXPECT_EQ(RunInstalledVelquin(), 0u) << "the upgraded Velquin starts";

    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    // The position list is the user's: it stays, and with it the program folder.
    const char* const keptByTheUser[] = {"Fenlo\\Velquin\\Scan.fpl", "folder C:\\Program Files (x86)\\Fenlo"};
    EXPECT_EQ(ChangedSince(before, keptByTheUser), std::vector<std::string>{});
    EXPECT_EQ(machine_.ReadFile(list), "0\t0\r\n10\t5\r\n");
}

}  // namespace
