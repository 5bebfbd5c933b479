// The installer and the uninstaller stopped right after each change they make to the
// machine (the file and registry layer counts them: FENLO_WIN32_STOP_AFTER_CHANGE), as
// a power cut (SIGKILL) or a shutdown (SIGTERM) stops them, for a setup that replaces a
// user's file and a user's registry value, copies a folder tree and makes links,
// registry items and its uninstall entry. After each stop the next installer, or
// separately the uninstaller, leaves the whole machine as after a whole install or as
// before it, and the user's file and value are never lost. EVERY_CHANGE builds the
// whole loop (a long test); otherwise a few stops spread evenly over each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CrashMachine.h"
#include "win32/Clock.h"

namespace {

using namespace crash_test;

// The stops the loop makes of a run of that many changes: every one, or a few spread
// evenly over it, the first and the last among them.
std::vector<long long> Stops(long long changes) {
    std::vector<long long> stops;
#ifdef EVERY_CHANGE
    for (long long n = 1; n <= changes; ++n) stops.push_back(n);
#else
    constexpr long long kSamples = 6;
    for (long long k = 0; k < kSamples; ++k) stops.push_back(1 + k * (changes - 1) / (kSamples - 1));
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
#endif
    return stops;
}

enum class Next { Installer, Uninstaller };

struct StopCase {
    const char* name;
    const char* how;  // "kill" or "term"
    Next next;
};

class StopAtEveryChangeTest : public ::testing::TestWithParam<StopCase> {
protected:
    StopAtEveryChangeTest() { clock_.SetAutoAdvance(true); }

    win32::VirtualClock clock_;
};

// After the installer stopped with code: a cancel (22) left the machine as before;
// else the next program, as next says, leaves it as after a whole install or as before.
void ExpectTakenBack(const SetupMachine& setup, DWORD code, Next next, const win32test::MachineSnapshot& whole) {
    if (code == 22u) {
        EXPECT_EQ(EntryCommand(), "");
        setup.ExpectAsBefore();
        return;
    }
    if (next == Next::Installer) {
        const bool wasWhole = setup.Whole();
        EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), wasWhole ? 12u : 0u);
        setup.ExpectInstalled(whole);
        EXPECT_EQ(Uninstall(), 0u);
    } else if (!EntryCommand().empty()) {
        EXPECT_EQ(Uninstall(), 0u);
    } else {
        // No entry, no uninstaller: the user's way back is the next installer.
        return;
    }
    EXPECT_EQ(EntryCommand(), "");
    setup.ExpectAsBefore();
}

// A whole install's machine.
win32test::MachineSnapshot WholeInstall() {
    const SetupMachine setup;
    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
    return win32test::MachineSnapshot::Take();
}

// The installer stopped: a kill leaves a run that the next program takes back; a
// SIGTERM is a cancel (22) that ends with the machine as before, or, where the run
// cannot be cancelled, ends it as a kill does or comes after the install was whole.
TEST_P(StopAtEveryChangeTest, TheInstaller) {
    const StopCase& c = GetParam();
    win32test::MachineSnapshot whole;
    long long changes = 0;
    {
        const SetupMachine setup;
        changes = ChangesOfWholeRun([] { EXPECT_EQ(RunStoppedAfter(0, "count", kInstaller, kInstall, kSetup), 0u); });
        whole = win32test::MachineSnapshot::Take();
    }
    ASSERT_GT(changes, 20);
    RecordProperty("changes", std::to_string(changes));
    for (const long long n : Stops(changes)) {
        SCOPED_TRACE(std::string(c.how) + " after change " + std::to_string(n) + " of " + std::to_string(changes));
        const SetupMachine setup;
        // A SIGTERM before the run's cancel can answer it, or after, ends the process as
        // a kill does.
        ExpectTakenBack(setup, RunStoppedAfter(n, c.how, kInstaller, kInstall, kSetup), c.next, whole);
    }
}

// The uninstaller's working copy stopped: its command started again finishes the
// removal; a removal that got past its entry left the machine as before.
TEST_P(StopAtEveryChangeTest, TheUninstaller) {
    const StopCase& c = GetParam();
    if (c.next == Next::Installer) GTEST_SKIP() << "a removal is finished by its own uninstaller";
    long long changes = 0;
    {
        const SetupMachine setup;
        ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
        changes = ChangesOfWholeRun([] { EXPECT_EQ(Uninstall(0, "count"), 0u); });
    }
    ASSERT_GT(changes, 10);
    RecordProperty("changes", std::to_string(changes));
    for (const long long n : Stops(changes)) {
        SCOPED_TRACE(std::string(c.how) + " after change " + std::to_string(n) + " of " + std::to_string(changes));
        const SetupMachine setup;
        ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
        Uninstall(n, c.how);
        if (!EntryCommand().empty()) {
            EXPECT_EQ(Uninstall(), 0u);
        }
        EXPECT_EQ(EntryCommand(), "");
        setup.ExpectAsBefore();
    }
}

// Stops aimed at a change the evenly spread sample may miss: the nth change to an item
// whose host path holds the text.
struct AimedStop {
    const char* name;
    const char* how;
    const char* itemText;
    long long n;
    Next next;
    bool cancelled;  // the run must end as a cancel (22)
};

class AimedStopTest : public ::testing::TestWithParam<AimedStop> {
protected:
    AimedStopTest() { clock_.SetAutoAdvance(true); }

    win32::VirtualClock clock_;
};

TEST_P(AimedStopTest, TheInstallerIsTakenBack) {
    const AimedStop& c = GetParam();
    const win32test::MachineSnapshot whole = WholeInstall();
    const SetupMachine setup;
    const DWORD code = RunStoppedAfter(c.n, c.how, kInstaller, kInstall, kSetup, c.itemText);
    if (c.cancelled) {
        EXPECT_EQ(code, 22u);
    }
    ExpectTakenBack(setup, code, c.next, whole);
}

const AimedStop kAimedStops[] = {
    // The program folder's first change, before the run has begun.
    {"KilledAtTheProgramFolder", "kill", "Velquin 1.62", 1, Next::Installer, false},
    // Inside the copy step: among the tree's copies, and with the user's file replaced.
    {"SigtermAmongTheCopies", "term", "Velquin 1.62/Tree/", 2, Next::Uninstaller, true},
    // A copy made under its name, killed before its data is in: the next run deletes the
    // part by its journalled name, and copies the file whole.
    {"KilledInAHalfMadeCopy", "kill", "Velquin 1.62/Tree/a.txt", 1, Next::Installer, false},
    {"SigtermAtTheUsersFile", "term", "Shared/notes.txt", 2, Next::Uninstaller, true},
};

INSTANTIATE_TEST_SUITE_P(Stops, AimedStopTest, ::testing::ValuesIn(kAimedStops),
                         [](const ::testing::TestParamInfo<AimedStop>& info) { return std::string(info.param.name); });

// The uninstaller's working copy killed right after each change of its last steps: the
// restored backups' folders, and its way back in (the definition file, the entry's
// program and the entry). The entry started again finishes the removal, or, once the
// entry is gone, the next restart does. (A SIGTERM ends the uninstaller as a kill.)
TEST_P(StopAtEveryChangeTest, TheUninstallersLastSteps) {
    const StopCase& c = GetParam();
    if (c.next == Next::Installer || std::string(c.how) != "kill") GTEST_SKIP() << "the killed removal's case";
    for (const char* item : {"OverwriteFileBackups", "Qormun.dat", "Uninstall"}) {
        long long changes = 0;
        {
            const SetupMachine setup;
            ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
            changes = ChangesOfWholeRun([&] { EXPECT_EQ(Uninstall(0, "count", item), 0u); });
        }
        ASSERT_GT(changes, 1);
        for (long long n = 1; n <= changes; ++n) {
            SCOPED_TRACE(std::string(c.how) + " after change " + std::to_string(n) + " of " + item);
            const SetupMachine setup;
            ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
            Uninstall(n, c.how, item);
            if (!EntryCommand().empty()) {
                EXPECT_EQ(Uninstall(), 0u);
            }
            EXPECT_EQ(EntryCommand(), "");
            setup.ExpectAsBefore();
        }
    }
}

const StopCase kCases[] = {
    {"KilledThenInstaller", "kill", Next::Installer},
    {"KilledThenUninstaller", "kill", Next::Uninstaller},
    {"Sigterm", "term", Next::Uninstaller},
};

INSTANTIATE_TEST_SUITE_P(Stops, StopAtEveryChangeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
