// The install run over an older version: the files the user keeps survive the old
// version's removal and every way the upgrade can fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "StepLog.h"
#include "prog/MachineFiles.h"
#include "UpgradeFixture.h"
#include "installer/common/InstallRecords.h"
#include "installer/run/Rollback.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/SystemInfo.h"
#include "win32/Timers.h"

namespace {

using runtest::Holds;
using runtest::kKeepData;
using runtest::kNew;
using runtest::kOld;
using runtest::kOldData;
using runtest::kSetup;

const char* const kReversalStart = "Because the upgrade failed in the middle of the upgrade procedure";
const char* const kReversalEnd = "The attempted upgrade reversal has completed. When you click OK, Setup will end.";

class UpgradeTest : public runtest::UpgradeFixture {
protected:
    // The user's data is where version 1 kept it, whole.
    void ExpectDataInOldPlaces() const {
        EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\settings.ini"), "the user's settings");
        EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\Runs\\run1.csv"), "run 1");
        EXPECT_EQ(machine_.ReadFile(kOld + "\\Data\\Runs\\2026\\run2.csv"), "run 2");
        EXPECT_FALSE(Exists(installer::UpgradeTempFolder()));
    }
    // Whether the texts appear in this order among the log's step texts.
    static bool InOrder(const std::string& log, const std::vector<std::string>& texts) {
        std::size_t next = 0;
        for (const std::string& step : runtest::StepTexts(log))
            if (next < texts.size() && step == texts[next]) ++next;
        return next == texts.size();
    }
};

TEST_F(UpgradeTest, KeptFilesFollowIntoTheNewFolderAndTheOldUninstallerRunsAutomatically) {
    ASSERT_EQ(PrepareUpgrade({}, kKeepData), std::nullopt);
    ASSERT_EQ(installer::Setup.NAME + installer::Setup.VERSION, "Velquin 2.0");
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(OldUninstallerArguments(), kOldData + " /AUTO /NS");
    EXPECT_EQ(machine_.ReadFile(kNew + "\\Velquin.exe"), "version 2");
    EXPECT_EQ(machine_.ReadFile(kNew + "\\Data\\settings.ini"), "the user's settings");
    EXPECT_EQ(machine_.ReadFile(kNew + "\\Data\\Runs\\run1.csv"), "run 1");
    EXPECT_EQ(machine_.ReadFile(kNew + "\\Data\\Runs\\2026\\run2.csv"), "run 2");
    EXPECT_FALSE(Exists(kOld + "\\Data\\settings.ini"));
    EXPECT_FALSE(Exists(kOld + "\\Data\\Runs")) << "the saved tree goes with its folders";
    EXPECT_FALSE(Exists(installer::UpgradeTempFolder()));
    // The file version 1 installed now belongs to version 2; the user's runs do not.
    const auto& installed = Installed();
    EXPECT_NE(std::find(installed.begin(), installed.end(), kNew + "\\Data\\settings.ini"), installed.end());
    EXPECT_EQ(std::find(installed.begin(), installed.end(), kNew + "\\Data\\Runs\\run1.csv"), installed.end());
    EXPECT_TRUE(installer::InstallRecords.CarriedRegistryLines.empty());
    const std::string log = LogText();
    const std::string temp = installer::UpgradeTempFolder();
    EXPECT_TRUE(InOrder(log, {" - BEGIN Preinstall Upgrade Processing",
                              " - Insert old version/new version paths into the upgrade files if not specified",
                              " - Make temporary upgrade location",
                              " - Temporary location made in: " + temp,
                              " - UpgradeProcess: " + kOld + "\\Data\\settings.ini<TO>" + kNew + "\\Data\\settings.ini",
                              " - UpgradeCopy: " + kOld + "\\Data\\settings.ini<TO>" + temp + "\\1.dat",
                              " - Removing original file: " + kOld + "\\Data\\settings.ini",
                              " - Removing original file/folder: " + kOld + "\\Data\\Runs",
                              " - The OLD version WILL be removed AND the uninstallregistry section of the old program "
                              "WILL be processed on removal",
                              " - The OLD version was removed",
                              " - END Preinstall Upgrade Processing",
                              " - BEGIN Copying Files",
                              " - BEGIN Postcopy Upgrade Processing",
                              " - Copy files listed in Upgrade section from temporary location to the NEW location",
                              " - Target folder doesn't exist - creating: " + kNew + "\\Data",
                              " - UpgradeCopy: " + temp + "\\1.dat<TO>" + kNew + "\\Data\\settings.ini",
                              " - Removing temp file: " + temp + "\\1.dat",
                              " - Removing the master upgrade file",
                              " - Removing the temporary upgrade folder: " + temp,
                              " - END Postcopy Upgrade Processing"}))
        << log;
}

TEST_F(UpgradeTest, TheOldVersionsUpgraderRunsBeforeTheOtherProgramsWithTheNewFolder) {
    machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, kSetup + "\\Convert.exe");
    ASSERT_EQ(Prepare({runtest::ProgramInfo({"VERSION:2.0"}), {"RUNPROGRAMS", {"C:\\Windows\\notepad.exe"}}}),
              std::nullopt);
    FoundOldVersion();
    installer::RunState.OldVersionUpgrader = kSetup + "\\Convert.exe";
    EXPECT_EQ(Install(), std::nullopt);
    ASSERT_EQ(installer::Setup.RunPrograms.size(), 2u);
    EXPECT_EQ(installer::Setup.RunPrograms[0].CommandLine, kSetup + "\\Convert.exe " + kNew);
    EXPECT_TRUE(installer::Setup.RunPrograms[0].Wait);
    EXPECT_EQ(OldUninstallerArguments(), kNew) << "the upgrader ran last of the two programs here";
    EXPECT_TRUE(InOrder(LogText(), {" - An external upgrade program was specified for upgrading FROM the version found",
                                    " - Adding external upgrade program to the beginning of the RUNPROGRAM list for "
                                    "execution at the end of installation"}));
}

// Upgrading the authoring program in its own folder: its wizard images go to the user's
// projects instead.
TEST_F(UpgradeTest, TheAuthoringProgramsWizardImagesGoToTheUsersProjects) {
    machine_.WriteFile(kOld + "\\_WizardImages\\left.bmp", "picture");
    Remove(kOld + "\\Velquin.exe");  // the old program's own files are gone with it
    ASSERT_EQ(Prepare({{"PROGRAMINFO", {"NAME:Qorm Setup", "VERSION:2.0", "UNINSTALLSUPPORT:0"}},
                       {"UPGRADEFILES", {"_WizardImages\\*.*<TO><PROGRAMFOLDER>\\_WizardImages\\*.*"}}}),
              std::nullopt);
    FoundOldVersion();
    installer::Install.ProgramPath = kOld;
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile("C:\\Users\\User\\Documents\\Qorm Setup Projects\\_WizardImages\\left.bmp"), "picture");
    EXPECT_FALSE(Exists(kOld + "\\_WizardImages\\left.bmp"));
}

// A failure after the kept files went into the new folder (an impersonation that fails
// while links or registry items are made) rolls back: the files go back to their old
// places instead of being removed with the new installation's own.
TEST_F(UpgradeTest, ARollbackAfterTheKeptFilesMovedInGivesThemBack) {
    ASSERT_EQ(PrepareUpgrade({}, kKeepData), std::nullopt);
    installer::SetStepLineObserver([](const std::string& line) {
        if (Holds(line, " - END Postcopy Upgrade Processing")) installer::RollbackInstall();
    });
    // The run, taken back under its feet, cannot write its uninstall file: it fails.
    EXPECT_EQ(Install(), 28);
    ExpectDataInOldPlaces();
    EXPECT_FALSE(Exists(kNew + "\\Data\\settings.ini"));
    EXPECT_FALSE(Exists(kNew + "\\Data\\Runs\\run1.csv"));
}

// How the old version goes: its uninstaller's switches, whose registry lines move on.
struct RemovalCase {
    const char* name;
    std::vector<std::string> programInfo;
    std::string arguments;  // of the old uninstaller; empty: not started
    std::vector<std::string> carried;
    bool originalsStay;
};

class RemovalTest : public UpgradeTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, SwitchesAndKeptOriginals) {
    const RemovalCase& c = GetParam();
    machine_.WriteFile(kOldData, runtest::OldUninstallFile({"SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<TO>x"}));
    ASSERT_EQ(PrepareUpgrade(c.programInfo, kKeepData), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(OldUninstallerArguments(), c.arguments);
    EXPECT_EQ(installer::InstallRecords.CarriedRegistryLines, c.carried);
    EXPECT_EQ(Exists(kOld + "\\Data\\settings.ini"), c.originalsStay);
    EXPECT_EQ(machine_.ReadFile(kNew + "\\Data\\Runs\\2026\\run2.csv"), "run 2") << "copied in every case";
}

INSTANTIATE_TEST_SUITE_P(Upgrades, RemovalTest,
                         ::testing::Values(RemovalCase{"Plain", {}, kOldData + " /AUTO /NS", {}, false},
                                           RemovalCase{"LeaveOldRegistry",
                                                       {"UPGRADELEAVEOLDREGISTRY:1"},
                                                       kOldData + " /AUTO /NS /NR",
                                                       {"CREATEKEY:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin",
                                                        "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<TO>x"},
                                                       false},
                                           RemovalCase{"LeaveOld", {"UPGRADELEAVEOLD:1"}, "", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way the old version's removal fails ends with the data where version 1 had it,
// the run rolled back (its restore point gone) and the upgrade's exit code.
struct FailureCase {
    const char* name;
    std::function<void(runtest::UpgradeFixture&)> prepare;
    std::vector<std::string> programInfo;
    int exitCode;
    std::string message;
    std::string silentText;
    bool reversed;  // files had been saved: the reversal's messages come
};

HANDLE g_heldMutex = nullptr;

class FailureTest : public UpgradeTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    ~FailureTest() override {
        if (g_heldMutex) {
            ReleaseMutex(g_heldMutex);
            CloseHandle(g_heldMutex);
            g_heldMutex = nullptr;
        }
    }
};

void HoldUninstallerMutex() { g_heldMutex = CreateMutex(nullptr, TRUE, "QORMUNINSTALL"); }

TEST_P(FailureTest, DataBackAndRunRolledBack) {
    const FailureCase& c = GetParam();
    for (const int silent : {0, 2}) {
        SCOPED_TRACE(silent);
        c.prepare(*this);
        ASSERT_EQ(PrepareUpgrade(c.programInfo, kKeepData), std::nullopt);
        installer::Globals.SilentMode = static_cast<std::int16_t>(silent);
        // The form made the new folder: the rollback takes it away.
        CreateDirectory(kNew.c_str(), nullptr);
        installer::Install.ProgramPathMade = true;
        const auto start = win32::NowMillis();
        const auto restorePoints = win32::RestorePoints().size();
        EXPECT_EQ(Install(), c.exitCode);
        ExpectDataInOldPlaces();
        EXPECT_EQ(win32::RestorePoints().size(), restorePoints);
        EXPECT_FALSE(Exists(kNew));
        // Nor are the copies of the old version's files left in the temp folder.
        for (const char* copy : {"\\qormun-aff-1.dat", "\\qormun-cf.dat"})
            EXPECT_FALSE(Exists(installer::Folders.TempFolder + copy)) << copy;
        if (silent == 0) {
            // The failure's message; after a save the reversal's two, in their order.
            std::vector<std::string> shown = Notices();
            const auto message = std::find(shown.begin(), shown.end(), c.message);
            ASSERT_NE(message, shown.end());
            shown.erase(message);
            ASSERT_EQ(shown.size(), c.reversed ? 2u : 0u);
            if (c.reversed) {
                EXPECT_TRUE(Holds(shown[0], kReversalStart)) << shown[0];
                EXPECT_EQ(shown[1], kReversalEnd);
            }
        } else {
            EXPECT_TRUE(Notices().empty());
            EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
                      c.silentText + "\r\n");
        }
        if (c.exitCode == 10) {
            EXPECT_GE(win32::NowMillis() - start, 50'000) << "the limit of a small old file";
        }
        if (c.reversed) {
            EXPECT_TRUE(Holds(LogText(),
                              " - Now attempting to put back the upgraded files from the temp folder back "
                              "to the original locations."));
        }
        ForgetNotices();
        installer::ResetInstallRunState();
        installer::Globals.ExitCode = 0;
        machine_.WriteFile(kOldData, runtest::OldUninstallFile());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Upgrades, FailureTest,
    ::testing::Values(
        FailureCase{"OldDataUnreadable",
                    [](runtest::UpgradeFixture& f) { f.Remove(kOldData); },
                    {},
                    8,
                    "Error: The OLD version's uninstall information could not be accessed.  The upgrade has failed.  "
                    "You may wish to try backing up all your important data relating to this program and then try "
                    "removing the old version manually. Then re-run this setup program.",
                    "The OLD version's uninstall information could not be accessed.",
                    false},
        FailureCase{"UninstallerReturns2",
                    [](runtest::UpgradeFixture& f) { f.Write("C:\\exitcode.txt", "2"); },
                    {},
                    9,
                    "Error: The OLD version of the program WAS FOUND, but could NOT be removed.  The upgrade has "
                    "failed.  You may wish to try removing the old version manually and then re-run this setup "
                    "program.",
                    "The OLD version of the program WAS FOUND, but could NOT be removed.",
                    true},
        FailureCase{"UninstallerMissing",
                    [](runtest::UpgradeFixture& f) { f.Remove(runtest::kOldUninstaller); },
                    {},
                    9,
                    "Error: The OLD version of the program WAS FOUND, but could NOT be removed.  The upgrade has "
                    "failed.  You may wish to try removing the old version manually and then re-run this setup "
                    "program.",
                    "The OLD version of the program WAS FOUND, but could NOT be removed.",
                    true},
        FailureCase{"MutexNeverReleased",
                    [](runtest::UpgradeFixture&) {
                        if (!g_heldMutex) HoldUninstallerMutex();
                    },
                    {},
                    10,
                    "Error: The OLD version of the program WAS FOUND, but could NOT be removed because the old "
                    "version's uninstaller appears to have crashed.  The upgrade has failed.  You may wish to try "
                    "removing the old version manually and then re-run this setup program.",
                    "The OLD version of the program WAS FOUND, but could NOT be removed due to an uninstaller crash.",
                    true},
        FailureCase{"OldRegistryUnreadable",
                    [](runtest::UpgradeFixture& f) {
                        // The old file goes while the data is saved, before its registry lines are read.
                        installer::SetStepLineObserver([&f](const std::string& line) {
                            if (Holds(line, " - Copy files listed in Upgrade section to the temporary location"))
                                f.Remove(kOldData);
                        });
                    },
                    {"UPGRADELEAVEOLDREGISTRY:1"},
                    13,
                    "Setup error: An error occurred while trying to install.",
                    "An error occurred while getting the old version's registry lines.",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, TheWaitLastsWhileTheWorkingCopyHoldsItsMutex) {
    HoldUninstallerMutex();
    // The working copy lets its mutex go after 20 seconds.
    SetTimer(nullptr, 0, 20'000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        ReleaseMutex(g_heldMutex);
        CloseHandle(g_heldMutex);
        g_heldMutex = nullptr;
    });
    ASSERT_EQ(PrepareUpgrade({}, kKeepData), std::nullopt);
    const auto start = win32::NowMillis();
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_GE(win32::NowMillis() - start, 20'000);
    EXPECT_LT(win32::NowMillis() - start, 50'000);
    EXPECT_EQ(g_heldMutex, nullptr);
    EXPECT_EQ(machine_.ReadFile(kNew + "\\Data\\settings.ini"), "the user's settings");
}

// The old uninstaller as a program of its own: its first process ends once its working
// copy holds the mutex, and the wait lasts while the copy keeps it.
struct OldUninstallerCase {
    const char* name;
    const char* behaviour;  // of the stand-in program
    int releaseAfter_s;     // when its working copy lets the mutex go; 0: never
    std::optional<int> exitCode;
};

bool WorkingCopyHoldsTheMutex() {
    const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, "QORMUNINSTALL");
    if (mutex) CloseHandle(mutex);
    return mutex != nullptr;
}

// The working copy lets its mutex go; returns when it is gone.
void ReleaseWorkingCopy() {
    testprog::WriteMachineFile("C:\\release.txt", "", CREATE_ALWAYS);
    // The copy ends within moments of seeing the file; what the test waits for is that.
    while (WorkingCopyHoldsTheMutex()) std::this_thread::yield();
}

class OldUninstallerProgramTest : public UpgradeTest, public ::testing::WithParamInterface<OldUninstallerCase> {
protected:
    void SetUp() override {
        machine_.InstallProgram(OLD_UNINSTALLER_PROGRAM, runtest::kOldUninstaller);
        machine_.WriteFile("C:\\olduninstaller.txt", GetParam().behaviour);
    }
    void TearDown() override { ReleaseWorkingCopy(); }
};

TEST_P(OldUninstallerProgramTest, TheRunWaitsForTheWorkingCopy) {
    const OldUninstallerCase& c = GetParam();
    // The test's clock jumps to the release as soon as the run waits for the first
    // process, whose copy, a process with a clock of its own, may still be starting: it
    // takes the mutex before it lets it go, or the run's wait would pass in no time.
    if (c.releaseAfter_s > 0)
        SetTimer(nullptr, 0, static_cast<UINT>(c.releaseAfter_s) * 1000, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            while (!WorkingCopyHoldsTheMutex()) std::this_thread::yield();
            ReleaseWorkingCopy();
        });
    ASSERT_EQ(PrepareUpgrade({}, kKeepData), std::nullopt);
    const auto start = win32::NowMillis();
    EXPECT_EQ(Install(), c.exitCode);
    const auto waited_ms = win32::NowMillis() - start;
    if (c.exitCode) {
        ExpectDataInOldPlaces();
    } else {
        EXPECT_EQ(machine_.ReadFile(kNew + "\\Data\\settings.ini"), "the user's settings");
    }
    if (c.releaseAfter_s > 0) {
        EXPECT_GE(waited_ms, c.releaseAfter_s * 1000);
    }
    if (c.exitCode == 10) {
        EXPECT_GE(waited_ms, 50'000);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, OldUninstallerProgramTest,
                         ::testing::Values(OldUninstallerCase{"Returns2", "exit 2", 0, 9},
                                           OldUninstallerCase{"HoldsTheMutexAWhile", "hold", 20, std::nullopt},
                                           OldUninstallerCase{"NeverReleasesTheMutex", "hold", 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit in seconds from the old uninstall definition file's length; 12,000 bytes
// give 90 s as the rule says.
TEST(UninstallWaitLimitTest, FollowsTheOldFilesLength) {
    const std::pair<long long, int> cases[] = {{0, 50},       {4000, 50},    {5000, 50},    {5001, 65},
                                               {10000, 65},   {10001, 90},   {12000, 90},   {15000, 90},
                                               {15001, 120},  {99999, 120},  {100000, 150}, {120000, 150},
                                               {149999, 150}, {150000, 200}, {1000000, 200}};
    for (const auto& [length, limit] : cases) EXPECT_EQ(installer::UninstallWaitLimit_s(length), limit) << length;
}

TEST_F(UpgradeTest, ARunKilledBetweenSavingAndRestoringIsPutRightByTheNextRun) {
    struct Killed {};
    ASSERT_EQ(PrepareUpgrade({}, kKeepData), std::nullopt);
    installer::SetStepLineObserver([](const std::string& line) {
        if (Holds(line, " - BEGIN Copying Files")) throw Killed{};
    });
    EXPECT_THROW(Install(), Killed);
    installer::SetStepLineObserver(nullptr);
    installer::CloseLogFile();
    EXPECT_FALSE(Exists(kOld + "\\Data\\settings.ini"));
    ASSERT_TRUE(Exists(installer::UpgradeTempFolder() + "\\upgfilelist.dat"));

    // The next run of version 2, here a plain install, puts the data back first.
    installer::ResetInstallRunState();
    ASSERT_EQ(Prepare({runtest::ProgramInfo({"VERSION:2.0"})}), std::nullopt);
    installer::Install.ProgramPath = kNew;
    EXPECT_EQ(Install(), std::nullopt);
    ExpectDataInOldPlaces();
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_TRUE(Holds(Notices()[0], "Important: A previous upgrade installation failed"));
    EXPECT_EQ(Notices()[1], "The attempted upgrade reversal has completed. When you click OK, Setup will continue.");
    EXPECT_TRUE(
        InOrder(LogText(), {" - ERROR: Files from a previous upgrade installation were found in the temp folder.",
                            " - Now attempting to put the upgraded files from the temp folder back to their "
                            "original locations.",
                            " - Now continuing with Setup.", " - BEGIN Copying Files"}));
}

TEST_F(UpgradeTest, AFailedCopyStepPutsTheDataBack) {
    const auto ended = Prepare({runtest::ProgramInfo({"VERSION:2.0"}),
                                {"UPGRADEFILES", kKeepData},
                                {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>", "Missing.dat <TO> <PROGRAMFOLDER>"}}});
    ASSERT_EQ(ended, std::nullopt);
    FoundOldVersion();
    EXPECT_EQ(Install(), 3);
    ExpectDataInOldPlaces();
    EXPECT_FALSE(Exists(kNew + "\\Velquin.exe"));
}

}  // namespace
