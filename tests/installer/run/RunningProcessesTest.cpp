// The run's check of running processes before a patch or upgrade replaces files.
#include "installer/run/RunningProcesses.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/ProcessLists.h"
#include "installer/run/InstallRunHooks.h"
#include "win32/Clock.h"

namespace {

using runtest::Holds;
using runtest::kProgram;

// The first path lies in the program folder and is found through the folder; the second lies
// outside and is found only through a target file or an old version folder.
const std::string kInFolder = kProgram + "\\Velquin.exe";
const std::string kTool = "C:\\Tools\\helper.exe";

// The fixture sets up a patch over an existing version with four running processes.
// CheckRunningProcesses compares them with the target files and the folders, asks through the
// hook, and then ends them or leaves them; the tests read the result from the process list, the
// log, the notices and the exit code.
class RunningProcessesTest : public runtest::InstallRunFixture {
protected:
    RunningProcessesTest() {
        // The check waits after ending processes; the virtual clock moves on by itself, so the
        // tests do not sit through that wait.
        clock_.SetAutoAdvance(true);
        installer::ProcessesToClose.clear();
        installer::RunState.EffectiveType = "Patch";
        installer::Setup.InstallType = "Patch";
        installer::RunState.OldVersionFolder = kProgram;
        installer::OpenInstallLog({"Velquin", "C:\\Logs", ""});
        // The hook replaces the question to the user: it counts how often it is asked and gives
        // the answer set by the test.
        installer::SetCloseProgramsQuestion([this] {
            ++asked_;
            return answer_;
        });
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            // The order is relied on: tests keep only the first entry, or change or erase the
            // second. Process 4200 lies in a folder named like the program folder with a 2 added,
            // so a plain prefix comparison would wrongly match it.
            p.otherProcesses = {{4000, "C:\\Windows\\explorer.exe", ""},
                                {4100, kInFolder, ""},
                                {4200, kProgram + "2\\Other.exe", ""},
                                {4300, kTool, ""}};
        });
    }
    ~RunningProcessesTest() override {
        // The hook holds a pointer to this fixture and outlives it, so it has to be cleared before
        // the object is gone.
        installer::SetCloseProgramsQuestion(nullptr);
        installer::ProcessesToClose.clear();
    }

    // An ended process disappears from the simulated system's list, so a missing id means it was
    // closed.
    static bool Running(DWORD pid) {
        for (const auto& p : win32::GetSystemProfile().otherProcesses)
            if (p.pid == pid) return true;
        return false;
    }
    static void Target(const std::string& target, const std::string& source = "C:\\Setup\\x") {
        installer::InstallFileItem record;
        record.Source = source;
        record.Target = target;
        installer::Setup.InstallFiles.push_back(record);
    }
    // Closes the log, so it belongs after the run; tests that need several lines keep the returned
    // text.
    std::string LogText() {
        installer::CloseInstallLog();
        return Log();
    }

    win32::VirtualClock clock_;
    bool answer_ = true;
    int asked_ = 0;
};

TEST_F(RunningProcessesTest, NothingInTheWayIsLoggedAndNothingAsked) {
    // Leaves only explorer.exe, which is in neither a tested folder nor the target list.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.otherProcesses.resize(1); });
    EXPECT_EQ(Run(installer::CheckRunningProcesses), std::nullopt);
    EXPECT_EQ(asked_, 0);
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - C:\\Windows\\explorer.exe    ProcID:4000")) << log;
    EXPECT_TRUE(Holds(log, " - No problematic currently running processes found")) << log;
}

TEST_F(RunningProcessesTest, YesEndsTheProgramFolderAndTargetProcessesThenWaitsEightSeconds) {
    Target(kTool);
    // This target lies in the program folder, so its process is reported by the folder line, while
    // kTool gets a line of its own.
    Target(kProgram + "\\Velquin.exe");
    const auto start = win32::NowMillis();
    // No value means that the install goes on; a number would be the exit code to end with.
    EXPECT_EQ(Run(installer::CheckRunningProcesses), std::nullopt);
    // Measured on the virtual clock: eight seconds must have passed between the question and the
    // return.
    EXPECT_GE(win32::NowMillis() - start, 8000);
    EXPECT_EQ(asked_, 1);
    EXPECT_FALSE(Running(4100));
    EXPECT_FALSE(Running(4300));
    EXPECT_TRUE(Running(4000));
    EXPECT_TRUE(Running(4200)) << "a folder that merely begins with the program folder's name";
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - Interferring Process: " + kTool)) << log;
    EXPECT_TRUE(Holds(log, " - Inteferring Process: One or more files in: " + kProgram)) << log;
    EXPECT_TRUE(Holds(log, " - Processes killed successfully - now continuing")) << log;
}

TEST_F(RunningProcessesTest, AWildcardTargetTestsEachFileItFinds) {
    // The files must exist, because the wildcard is resolved against the disk; only the names
    // found are compared with the running processes.
    machine_.WriteFile(kTool, "program");
    machine_.WriteFile("C:\\Tools\\readme.txt", "text");
    Target("C:\\Tools\\*.exe");
    EXPECT_EQ(Run(installer::CheckRunningProcesses), std::nullopt);
    EXPECT_FALSE(Running(4300));
    EXPECT_TRUE(Holds(LogText(), " - Interferring Process: " + kTool));
}

TEST_F(RunningProcessesTest, AnOldFolderElsewhereIsTestedTooWithoutCountingAsTheProgramFolder) {
    installer::RunState.OldVersionFolder = "C:\\Tools";
    answer_ = false;
    installer::Setup.InstallType = "Application";  // an upgrade
    // Removes process 4100 from the program folder, leaving helper.exe in the old folder as the
    // only hit. That is why No lets this upgrade go on, while the next test ends with 7.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.otherProcesses.erase(p.otherProcesses.begin() + 1); });
    EXPECT_EQ(Run(installer::CheckRunningProcesses), std::nullopt);
    EXPECT_TRUE(Running(4300));
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - Interferring Process: One or more files in: C:\\Tools")) << log;
    EXPECT_TRUE(Holds(log, " - User doesn't want them to end, so we'll leave the processes alone")) << log;
}

TEST_F(RunningProcessesTest, NoInASameFolderUpgradeWithAProgramFolderProcessEndsWithSeven) {
    answer_ = false;
    // Old version folder and program folder are the same here, and process 4100 runs from it. An
    // upgrade cannot go on past a No in that state; the patch in the following test can.
    installer::Setup.InstallType = "Application";
    EXPECT_EQ(Run(installer::CheckRunningProcesses), 7);
    EXPECT_TRUE(Running(4100));
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "the upgrade cannot continue")) << Notices()[0];
}

TEST_F(RunningProcessesTest, NoInAPatchLeavesTheProcessesAndGoesOn) {
    answer_ = false;
    EXPECT_EQ(Run(installer::CheckRunningProcesses), std::nullopt);
    EXPECT_TRUE(Running(4100));
    EXPECT_TRUE(Notices().empty());
}

// A process that cannot be ended: a notice and on, except a silent patch (exit 7).
struct FailedKillCase {
    const char* name;
    // 0 is interactive, 1 passive and 2 silent; only 0 asks the question.
    int silentMode;
    const char* installType;
    // True where the run stops with exit code 7 instead of going on.
    bool ends;
};

class FailedKillTest : public RunningProcessesTest, public ::testing::WithParamInterface<FailedKillCase> {};

TEST_P(FailedKillTest, ANoticeOrInASilentPatchExitCodeSeven) {
    const FailedKillCase& c = GetParam();
    installer::Globals.SilentMode = static_cast<std::int16_t>(c.silentMode);
    installer::Setup.InstallType = c.installType;
    // Moves the old version elsewhere, so the upgrade row is not a same-folder upgrade. Process
    // 4100 is still found, because the program folder is tested as well.
    installer::RunState.OldVersionFolder = "C:\\Old";
    // Entry 1 is process 4100; the attempt to end it now fails.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.otherProcesses[1].terminable = false; });
    const auto ended = Run(installer::CheckRunningProcesses);
    EXPECT_EQ(asked_, c.silentMode == 0 ? 1 : 0) << "passive and silent installs answer Yes unasked";
    // Read in both branches: a silent patch reports its error through this file, and it must stay
    // empty otherwise.
    const std::string silentFile = machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat");
    if (c.ends) {
        EXPECT_EQ(ended, 7);
        EXPECT_TRUE(Holds(silentFile, "couldn't be automatically ended")) << silentFile;
        EXPECT_TRUE(Notices().empty());
    } else {
        EXPECT_EQ(ended, std::nullopt);
        EXPECT_TRUE(silentFile.empty());
        // Passive mode skips the question but still shows the notice. A silent upgrade shows
        // nothing and writes no error file, so the log line checked below is its only trace.
        const bool shown = c.silentMode != 2;
        ASSERT_EQ(Notices().size(), shown ? 1u : 0u);
        if (shown) {
            EXPECT_TRUE(Holds(Notices()[0], "couldn't be ended")) << Notices()[0];
        }
    }
    EXPECT_TRUE(Holds(LogText(), " - One or more processes couldn't be stopped"));
}

INSTANTIATE_TEST_SUITE_P(Table, FailedKillTest,
                         ::testing::Values(FailedKillCase{"InteractivePatch", 0, "Patch", false},
                                           FailedKillCase{"PassivePatch", 1, "Patch", false},
                                           FailedKillCase{"SilentPatch", 2, "Patch", true},
                                           FailedKillCase{"SilentUpgrade", 2, "Application", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunningProcessesTest, On64BitXpEachProgramOfTheFolderIsTestedByPath) {
    // Version 5.2 together with 64-bit Windows selects the separate branch that goes through the
    // files of the folder.
    installer::OsInfo.OsMajorVersion = 5;
    installer::OsInfo.OsMinorVersion = 2;
    installer::OsInfo.Is64BitWindows = true;
    // This branch looks for each program on disk, so the file has to exist; the .dat beside it is
    // there as a file that is no program.
    machine_.WriteFile(kInFolder, "program");
    machine_.WriteFile(kProgram + "\\Data.dat", "data");
    EXPECT_EQ(Run(installer::CheckRunningProcesses), std::nullopt);
    EXPECT_FALSE(Running(4100));
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - XP x64/2003 x64 special process test code is being used")) << log;
    // The program's full path is logged here, where the usual branch logs only that one or more
    // files in the folder are in use.
    EXPECT_TRUE(Holds(log, " - Interferring Process: " + kInFolder)) << log;
}

}  // namespace
