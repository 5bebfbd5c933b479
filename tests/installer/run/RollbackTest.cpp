// The rollback of an install run: after a run and its rollback the machine is as it
// was before the run, the install log aside; a second rollback changes nothing more.
#include "TestLibraries.h"
#include "installer/run/Rollback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "InstallRunFixture.h"
#include "MachineSnapshot.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ServerRegistration.h"
#include "installer/run/SharedDllCount.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/SystemInfo.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"
#include "win32/WindowsPaths.h"

namespace {

using runtest::kProgram;
using runtest::kSetup;

const std::string kWow64Folder = "C:\\Windows\\SysWOW64";
const std::string kSharedReadme = "C:\\Shared\\readme.txt";
const std::string kLogEntry = "file C:\\Setup\\Install Log-Velquin.txt";

void SetDllCount(const std::string& path, std::uint32_t count) {
    installer::SetRegistryAccess32();
    installer::CreateRegistryKey(installer::kSharedDllsKey, HKEY_LOCAL_MACHINE);
    installer::SetRegistryValue(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, path, "", count, REG_DWORD);
    ASSERT_EQ(installer::RegistryStatus.Set, 0);
}

std::optional<std::uint32_t> DllCount(const std::string& path) {
    installer::SetRegistryAccess32();
    if (!installer::RegValueExists(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, path)) return std::nullopt;
    return installer::RegistryValue.Number;
}

class RollbackTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override { win32::ResetTestEntries(); }
    void TearDown() override { win32::ReleaseBlockedTestEntries(); }

public:
    // A test "library" of a version that registers and unregisters.
    void Library(const std::string& path, WORD major) { fenlo_test::WriteVersionedLibrary(machine_, path, major); }

    // A library already on the machine: registered.
    void InstalledLibrary(const std::string& path, WORD major) {
        Library(path, major);
        ASSERT_TRUE(installer::RegisterServer(path));
    }

protected:
    // The machine's differences from before, the install log left out.
    static std::vector<std::string> ChangedSince(const win32test::MachineSnapshot& before) {
        std::vector<std::string> changed;
        for (const std::string& line : before.Differences(win32test::MachineSnapshot::Take()))
            if (line.find(kLogEntry) == std::string::npos) changed.push_back(line);
        return changed;
    }
};

const std::vector<std::string> kNone;

struct RollbackCase {
    const char* name;
    std::function<void(RollbackTest&, win32::TestSystem&)> prepare;  // the machine before the run
    std::vector<installertest::SectionLines> sections;
    std::function<void()> afterRun;  // checks that the run did change the machine
};

class RollbackTableTest : public RollbackTest, public ::testing::WithParamInterface<RollbackCase> {};

TEST_P(RollbackTableTest, LeavesTheMachineAsBeforeTheRunAndASecondCallChangesNothing) {
    const RollbackCase& c = GetParam();
    machine_.WriteFile(kSetup + "\\Velquin.exe", "new program");
    if (c.prepare) c.prepare(*this, machine_);
    ASSERT_EQ(Prepare(c.sections), std::nullopt);
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(Install(), std::nullopt);
    ASSERT_FALSE(ChangedSince(before).empty());
    if (c.afterRun) c.afterRun();
    installer::CloseInstallLog();
    installer::RollbackInstall();
    EXPECT_EQ(ChangedSince(before), kNone);
    installer::RollbackInstall();
    EXPECT_EQ(ChangedSince(before), kNone) << "the second call";
}

installertest::SectionLines RollbackInfo(const std::vector<std::string>& extra = {}) {
    return runtest::ProgramInfo(extra);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RollbackTableTest,
    ::testing::Values(
        // The run makes the program folder and its parent, copies the uninstaller, writes
        // registry items, the uninstall entry and the uninstall definition file.
        RollbackCase{"ProgramFolderMade",
                     [](RollbackTest&, win32::TestSystem& machine) {
                         installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller");
                         machine.WriteFile("C:\\Data\\kept.txt", "");
                     },
                     {{"PROGRAMINFO", {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:1"}},
                      {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}},
                      {"REGISTRY",
                       {"CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin",
                        "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin<VALUE>Folder<TO><PROGRAMFOLDER>",
                        "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Port<TO>COM3"}}},
                     [] {
                         EXPECT_TRUE(std::filesystem::exists(win32::HostPath(kProgram + "\\Uninstall-Velquin.exe")));
                         EXPECT_FALSE(installer::RunState.UninstallDataFile.empty());
                     }},
        // A folder that existed keeps its own files; a replaced file comes back.
        RollbackCase{
            "ProgramFolderExisting",
            [](RollbackTest&, win32::TestSystem& machine) {
                machine.WriteFile(kProgram + "\\Velquin.ini", "the user's settings");
                machine.WriteFile(kSharedReadme, "old readme");
                machine.WriteFile(kSetup + "\\readme.txt", "new readme");
            },
            {RollbackInfo(),
             {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>", "OVERWRITE:1", "readme.txt <TO> " + kSharedReadme}}},
            [] { EXPECT_EQ(installer::RunState.OverwriteBackupNumber, 1); }},
        RollbackCase{"NestedCreatedFolders",
                     [](RollbackTest&, win32::TestSystem& machine) { machine.WriteFile(kSetup + "\\a.txt", "a"); },
                     {RollbackInfo(),
                      {"INSTALL",
                       {"Velquin.exe <TO> <PROGRAMFOLDER>", "a.txt <TO> <PROGRAMFOLDER>\\Docs\\Help\\a.txt",
                        "a.txt <TO> C:\\Data\\A\\B\\a.txt", "a.txt <TO> C:\\Data\\A\\C\\a.txt"}}},
                     nullptr},
        // One created folder (the program folder exists) goes too.
        RollbackCase{"SingleCreatedFolder",
                     [](RollbackTest&, win32::TestSystem& machine) {
                         machine.WriteFile(kProgram + "\\Velquin.ini", "the user's settings");
                         machine.WriteFile(kSetup + "\\a.txt", "a");
                     },
                     {RollbackInfo(), {"INSTALL", {"a.txt <TO> <PROGRAMFOLDER>\\Docs\\a.txt"}}},
                     [] { EXPECT_EQ(installer::InstallRecords.CreatedFolders.size(), 1u); }},
        // A system library counted 1 before the run: the run adds one, the rollback takes it.
        RollbackCase{"SharedCountTwoKeepsTheFile",
                     [](RollbackTest& test, win32::TestSystem& machine) {
                         machine.WriteFile(runtest::kProgram + "\\settings.ini", "the user's");  // its folder
                         test.InstalledLibrary(kWow64Folder + "\\fenlo.dll", 3);
                         test.Library(kSetup + "\\fenlo.dll", 3);
                         SetDllCount(kWow64Folder + "\\fenlo.dll", 1);
                     },
                     {RollbackInfo(), {"INSTALL", {"fenlo.dll <TO> <SYSTEMFOLDER32BIT>"}}},
                     [] { EXPECT_EQ(DllCount(kWow64Folder + "\\fenlo.dll"), 2u) << "counted under SysWOW64"; }},
        RollbackCase{"NewLibraryUnregisteredAndDeleted",
                     [](RollbackTest& test, win32::TestSystem& machine) {
                         machine.WriteFile(runtest::kProgram + "\\settings.ini", "the user's");  // its folder
                         test.Library(kSetup + "\\fenlo.dll", 3);
                     },
                     {RollbackInfo(), {"INSTALL", {"fenlo.dll <TO> <SYSTEMFOLDER32BIT>"}}},
                     [] {
                         EXPECT_EQ(DllCount(kWow64Folder + "\\fenlo.dll"), 1u);
                         EXPECT_TRUE(win32::TestDllRegistered("C:\\Windows\\System32\\fenlo.dll"));
                     }},
        // A newer system library replaced a counted older one: the older comes back
        // from the run's system backup and is registered again.
        RollbackCase{"SystemBackupRestored",
                     [](RollbackTest& test, win32::TestSystem&) {
                         test.InstalledLibrary(kWow64Folder + "\\fenlo.dll", 2);
                         test.Library(kSetup + "\\fenlo.dll", 3);
                         SetDllCount(kWow64Folder + "\\fenlo.dll", 1);
                     },
                     {RollbackInfo(), {"INSTALL", {"fenlo.dll <TO> <SYSTEMFOLDER32BIT>"}}},
                     [] {
                         EXPECT_EQ(installer::RunState.SystemBackupCount, 1);
                         EXPECT_TRUE(win32::TestDllRegistered(kWow64Folder + "\\fenlo.dll"));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The registry items of the run undone from the last to the first: a value the run
// deleted and then set again ends as it was before the run.
TEST_F(RollbackTest, UndoLinesGoFromTheLastToTheFirst) {
    machine_.WriteFile(kSetup + "\\Velquin.exe", "new program");
    installer::SetRegistryAccess32();
    installer::CreateRegistryKey("SOFTWARE\\Fenlo", HKEY_LOCAL_MACHINE);
    installer::SetRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Port", "COM1", 0, REG_SZ);
    installer::CreateRegistryKey("SOFTWARE\\Fenlo\\Empty", HKEY_LOCAL_MACHINE);
    ASSERT_EQ(Prepare({RollbackInfo(),
                       {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}},
                       {"UNINSTALLREGISTRY", {"DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo"}},
                       {"REGISTRY",
                        {"DELETEVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>Port",
                         "DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Empty",
                         "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>Port<TO>COM2<IF><NOTEXIST>",
                         "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo<VALUE>Speed<TO>5<TYPE>DWORD"}}}),
              std::nullopt);
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(Install(), std::nullopt);
    installer::SetRegistryAccess32();
    ASSERT_TRUE(installer::RegValueExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", "Port"));
    EXPECT_EQ(installer::RegistryValue.Text, "COM2");
    installer::RollbackInstall();
    EXPECT_EQ(ChangedSince(before), kNone);
    // The setup definition's own uninstall lines are the uninstaller's, not the run's.
    EXPECT_EQ(installer::Setup.UninstallRegistryLines,
              std::vector<std::string>{"DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo"});
}

// A replaced file in use when the rollback comes is replaced by its backup at the next
// restart; the backup stays until then.
TEST_F(RollbackTest, AnOverwrittenFileInUseComesBackAtTheRestart) {
    machine_.WriteFile(kSetup + "\\readme.txt", "new readme");
    machine_.WriteFile(kSharedReadme, "old readme");
    ASSERT_EQ(Prepare({RollbackInfo(), {"INSTALL", {"OVERWRITE:1", "readme.txt <TO> " + kSharedReadme}}}),
              std::nullopt);
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(Install(), std::nullopt);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.insert(kSharedReadme); });
    installer::RollbackInstall();
    EXPECT_EQ(machine_.ReadFile(kSharedReadme), "new readme");
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\OverwriteFileBackups\\1\\readme.txt"), "old readme")
        << "the backup is kept";
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.clear(); });
    win32::SimulateRestart();
    EXPECT_EQ(machine_.ReadFile(kSharedReadme), "old readme");
    EXPECT_EQ(ChangedSince(before), kNone);
}

// A file the run installed goes although it was made read-only since; one in use stays
// as it is, its attributes too.
TEST_F(RollbackTest, AReadOnlyFileGoesAndAFileInUseStaysAsItIs) {
    const std::string program = kProgram + "\\Velquin.exe";
    const std::string data = "C:\\Data\\readme.txt";
    machine_.WriteFile(kSetup + "\\Velquin.exe", "new program");
    machine_.WriteFile(kSetup + "\\readme.txt", "new readme");
    ASSERT_EQ(Prepare({RollbackInfo(), {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>", "readme.txt <TO> " + data}}}),
              std::nullopt);
    ASSERT_EQ(Install(), std::nullopt);
    constexpr DWORD kReadOnlyHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    ASSERT_TRUE(SetFileAttributes(program.c_str(), kReadOnlyHidden));
    ASSERT_TRUE(SetFileAttributes(data.c_str(), kReadOnlyHidden));
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.filesInUse.insert(data); });
    installer::RollbackInstall();
    EXPECT_EQ(GetFileAttributes(program.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes(data.c_str()), kReadOnlyHidden);
    EXPECT_EQ(machine_.ReadFile(data), "new readme");
}

// A backup whose copy back fails for another reason is kept.
TEST_F(RollbackTest, ABackupThatCannotGoBackIsKept) {
    machine_.WriteFile(kSetup + "\\readme.txt", "new readme");
    machine_.WriteFile(kSharedReadme, "old readme");
    ASSERT_EQ(Prepare({RollbackInfo(), {"INSTALL", {"OVERWRITE:1", "readme.txt <TO> " + kSharedReadme}}}),
              std::nullopt);
    ASSERT_EQ(Install(), std::nullopt);
    // The installed file goes, a folder takes its name: nothing can be copied there.
    std::filesystem::remove(machine_.Host(kSharedReadme));
    std::filesystem::create_directories(machine_.Host(kSharedReadme));
    installer::RollbackInstall();
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\OverwriteFileBackups\\1\\readme.txt"), "old readme");
}

// The restore point the run made goes, also when the run finished it.
TEST_F(RollbackTest, TheRunsRestorePointGoes) {
    machine_.WriteFile(kSetup + "\\Velquin.exe", "new program");
    ASSERT_EQ(Prepare({RollbackInfo(), {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}}}), std::nullopt);
    const auto before = win32::RestorePoints();
    ASSERT_EQ(Install(), std::nullopt);
    ASSERT_EQ(win32::RestorePoints().size(), before.size() + 1);
    installer::RollbackInstall();
    EXPECT_EQ(win32::RestorePoints().size(), before.size());
}

// Without a run there is nothing of a run to take back: the setup definition's own
// uninstall lines stay untouched.
TEST_F(RollbackTest, BeforeTheRunNothingIsTakenBack) {
    installer::SetRegistryAccess32();
    installer::CreateRegistryKey("SOFTWARE\\Fenlo", HKEY_LOCAL_MACHINE);
    ASSERT_EQ(Prepare({RollbackInfo(), {"UNINSTALLREGISTRY", {"DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo"}}}),
              std::nullopt);
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    installer::RollbackInstall();
    EXPECT_EQ(before.Differences(win32test::MachineSnapshot::Take()), kNone);
}

}  // namespace
