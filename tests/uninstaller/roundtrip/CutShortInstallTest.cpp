// Installs cut short as a machine cuts them: the installer program killed (SIGKILL, as
// a power cut leaves it) or told to end (SIGTERM, as a shutdown does) at the start of
// each phase of its run, a second installer started while one runs, and one started
// while an uninstaller works. Each ends with the user's replaced file and registry value
// as they were, or with the install whole, and with an honest exit code. The installer
// stops itself at a chosen step line (FENLO_TEST_STOP_AT_STEP_LINE) and the test sends
// the signal. The loops over every phase try a sample of them but in the long test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/mount.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Await.h"
#include "ChangeLimits.h"
#include "LongLoops.h"
#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "RoundTrips.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/SystemInfo.h"
#include "win32/TestSystem.h"

// Named: the folder's test files share one unit and their names.
namespace cut_short {

const std::string kSetup = "C:\\Setup";
const std::string kInstalled = "C:\\Program Files (x86)\\Velquin 1.62";
const std::string kEntry = "Velquin 1.62";  // the uninstall entry
const std::string kInstall = kSetup + "\\Brimtal2.exe " + kSetup + "\\Qormset.dat /SILENT";

const std::vector<const char*> kDefinition = fenlo_test::VelquinDefinition({
    "<MISCELLANEOUS>",
    "KEEPLOGFILE:1",  // the phases are read from a whole run's log
    "</MISCELLANEOUS>",
    "<INSTALL>",
    "Velquin.exe <TO> <PROGRAMFOLDER>",
});

using fenlo_test::kKeptByDesign;

// An installer or uninstaller started on the machine, and its host process.
struct Started {
    HANDLE process = nullptr;
    pid_t pid = 0;
};

Started StartProgram(std::string commandLine) {
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, kSetup.c_str(), &startup,
                       &info))
        return {};
    CloseHandle(info.hThread);
    return {info.hProcess, static_cast<pid_t>(info.dwProcessId)};
}

DWORD AwaitEnd(const Started& started) {
    WaitForSingleObject(started.process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.process, &code);
    CloseHandle(started.process);
    return code;
}

using fenlo_test::ProcessState;
using fenlo_test::ReadProcessState;

// The processes of the host that are stopped now.
std::vector<ProcessState> StoppedProcesses() {
    std::vector<ProcessState> stopped;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::optional<ProcessState> process = ReadProcessState(static_cast<pid_t>(std::stol(id)));
        if (process && process->state == 'T') stopped.push_back(*process);
    }
    return stopped;
}

bool AwaitStop(const Started& started) { return fenlo_test::AwaitStop(started.process, started.pid); }

// Whether the process runs on this test's machine, not on one of a test beside it.
bool OnThisMachine(pid_t pid) {
    const int fd = open(("/proc/" + std::to_string(pid) + "/environ").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string variables;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        variables.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return variables.find("FENLO_WIN32_ROOT=" + win32::SystemRoot() + '\0') != std::string::npos;
}

// The stopped process of this machine whose program's host file name begins with
// name: one that another process started.
pid_t AwaitStoppedProcessNamed(const std::string& name) {
    pid_t found = 0;
    fenlo_test::Await(
        "a stopped process of this machine named " + name,
        [&] {
            for (const ProcessState& process : StoppedProcesses())
                if (process.name == name.substr(0, 15) && OnThisMachine(process.pid)) found = process.pid;
            return found != 0;
        },
        std::chrono::milliseconds(2));
    return found;
}

// Killed, and gone or left to its reaper.
void KillAndAwait(pid_t pid) {
    kill(pid, SIGKILL);
    fenlo_test::Await(
        "process " + std::to_string(pid) + " to go after its kill",
        [pid] {
            const std::optional<ProcessState> process = ReadProcessState(pid);
            return !process || process->state == 'Z';
        },
        std::chrono::milliseconds(2));
}

// The installer, stopped at the first step line with that text.
Started StartInstallStoppedAt(const std::string& stepLine, const std::string& switches = "") {
    SetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", stepLine.c_str());
    const Started started = StartProgram(kInstall + switches);
    SetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", nullptr);
    return started;
}

std::string EntryCommand() { return fenlo_test::UninstallEntryCommand(kEntry); }

// The uninstall entry's command with "/AUTO", as a script runs it; its working copy
// awaited.
// Processes of this machine that a stop point still holds although the test that
// stopped them has moved on (an uninstaller that a killed installer started inherits
// the stop point): killed, or the waits for a program's end would wait for them.
void KillStoppedLeftovers() {
    for (const ProcessState& process : StoppedProcesses())
        if (OnThisMachine(process.pid)) KillAndAwait(process.pid);
}

DWORD UninstallThroughEntry() {
    KillStoppedLeftovers();
    return fenlo_test::RunUninstallEntry(kEntry, "/AUTO");
}

// A fresh machine with the setup folder, the user's file and the user's value; what
// prepare adds is there before too.
class SetupMachine {
public:
    explicit SetupMachine(const std::function<void(const win32::TestSystem&)>& prepare = {}) {
        fenlo_test::WriteSetupFolder(machine_, kSetup, kDefinition, BRIMTAL2_PROGRAM);
        fenlo_test::WriteVelquinSetupAndUserData(machine_, kSetup);
        if (prepare) prepare(machine_);
        before_ = win32test::MachineSnapshot::Take();
    }

    const win32::TestSystem& Machine() const { return machine_; }

    // After a restart (the uninstaller's working copy goes then): the machine as before.
    void ExpectAsBefore() const {
        fenlo_test::ExpectAsBeforeAfterRestart(before_, kKeptByDesign);
        fenlo_test::ExpectUserData(machine_, false);
    }

    void ExpectInstalled() const {
        fenlo_test::ExpectUserData(machine_, true);
        EXPECT_NE(EntryCommand(), "");
        EXPECT_TRUE(std::filesystem::exists(machine_.Host(kInstalled + "\\Qormun.dat")));
        EXPECT_TRUE(std::filesystem::exists(machine_.Host(kInstalled + "\\qormexec.dat")));
    }

private:
    win32::TestSystem machine_;
    win32test::MachineSnapshot before_;
};

class CutShortInstallTest : public ::testing::Test {
protected:
    CutShortInstallTest() { clock_.SetAutoAdvance(true); }

    // The step lines that open each phase of a whole silent install, in their order.
    static std::vector<std::string> PhaseLines() {
        const SetupMachine setup;
        EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
        std::vector<std::string> phases;
        const std::string text = setup.Machine().ReadFile(kSetup + "\\Install Log-Velquin.txt");
        std::istringstream log(text);
        for (std::string line; std::getline(log, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::size_t text = line.find(" - BEGIN ");
            // The header's own line is no step line.
            if (text == std::string::npos || line.substr(text) == " - BEGIN Program Installation") continue;
            if (std::find(phases.begin(), phases.end(), line.substr(text)) == phases.end())
                phases.push_back(line.substr(text));
        }
        return phases;
    }

    win32::VirtualClock clock_;
};

// Killed at the start of each phase: the next installer takes the run back before
// anything else and installs whole; so does the uninstaller of that folder where the
// run got as far as an uninstall entry; either way the removal leaves the machine as
// before.
TEST_F(CutShortInstallTest, AKilledInstallIsTakenBackByTheNextInstallerOrUninstaller) {
    const std::vector<std::string> phases = PhaseLines();
    ASSERT_GT(phases.size(), 10u);
    for (const std::string& phase : fenlo_test::Sampled(phases)) {
        for (const bool byUninstaller : {false, true}) {
            SCOPED_TRACE("killed at" + phase + (byUninstaller ? ", then the uninstaller" : ", then the installer"));
            const SetupMachine setup;
            const Started killed = StartInstallStoppedAt(phase);
            ASSERT_TRUE(AwaitStop(killed));
            kill(killed.pid, SIGKILL);
            AwaitEnd(killed);
            // Killed once its uninstall definition file is written, the install is whole.
            const bool whole = std::filesystem::exists(setup.Machine().Host(kInstalled + "\\Qormun.dat"));
            if (byUninstaller) {
                // Only a run that wrote its entry left the user a way to its uninstaller.
                if (EntryCommand().empty()) continue;
                EXPECT_EQ(UninstallThroughEntry(), 0u);
                EXPECT_EQ(EntryCommand(), "");
            } else {
                ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), whole ? 12u : 0u);
                setup.ExpectInstalled();
                EXPECT_EQ(UninstallThroughEntry(), 0u);
            }
            setup.ExpectAsBefore();
        }
    }
}

// Told to end at the start of each phase: the run ends as a cancel does, rolled back
// (or, once its uninstall file is written, removed by its uninstaller), with 22.
TEST_F(CutShortInstallTest, ASigtermEndsTheInstallAsACancelAtEachPhase) {
    const std::vector<std::string> phases = PhaseLines();
    ASSERT_GT(phases.size(), 10u);
    for (const std::string& phase : fenlo_test::Sampled(phases)) {
        SCOPED_TRACE("SIGTERM at" + phase);
        const SetupMachine setup;
        const Started ended = StartInstallStoppedAt(phase);
        ASSERT_TRUE(AwaitStop(ended));
        kill(ended.pid, SIGTERM);
        kill(ended.pid, SIGCONT);
        EXPECT_EQ(AwaitEnd(ended), 22u);
        fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
        EXPECT_EQ(EntryCommand(), "");
        setup.ExpectAsBefore();
    }
}

// The program folder deleted by hand, a "/CLEAR" reinstall told to end at the start of
// each phase: what the lost install left, which the run takes over as its own for its
// removal, stays as it was with its uninstall entry; once the run's uninstall file is
// written, the cancel is the run's removal, which takes the lost install's remains and
// nothing else.
TEST_F(CutShortInstallTest, ASigtermedClearReinstallLeavesWhatTheLostInstallLeft) {
    const std::vector<std::string> phases = PhaseLines();
    ASSERT_GT(phases.size(), 10u);
    for (const std::string& phase : fenlo_test::Sampled(phases)) {
        SCOPED_TRACE("SIGTERM at" + phase);
        const SetupMachine setup([](const win32::TestSystem& machine) {
            ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
            std::filesystem::remove_all(machine.Host(kInstalled));
        });
        const win32test::MachineSnapshot lost = win32test::MachineSnapshot::Take();
        const Started ended = StartInstallStoppedAt(phase, " /CLEAR");
        ASSERT_TRUE(AwaitStop(ended));
        kill(ended.pid, SIGTERM);
        kill(ended.pid, SIGCONT);
        EXPECT_EQ(AwaitEnd(ended), 22u);
        fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
        EXPECT_EQ(win32::SimulateRestart().failedOperations, std::vector<std::string>{});
        const std::vector<std::string> changed = win32test::ChangedSince(lost, kKeptByDesign);
        if (EntryCommand().empty()) {
            for (const std::string& line : changed) EXPECT_EQ(line.rfind("- ", 0), 0u) << line;
        } else {
            EXPECT_EQ(changed, std::vector<std::string>{});
        }
        fenlo_test::ExpectUserData(setup.Machine(), true);
    }
}

// Killed (as a power cut leaves it) or told to end (as a shutdown does) right after each
// change it makes to its uninstall entry, the key and then each value: the next installer
// takes the run back and installs whole, never "already installed" over a stray entry;
// told to end, the run ends as a cancel, with the machine as before.
TEST_F(CutShortInstallTest, ACutAtEachChangeOfTheUninstallEntryLeavesNoStrayEntry) {
    const std::string installer = kSetup + "\\Brimtal2.exe";
    const std::string entry = "Uninstall\\" + kEntry;
    long long changes = 0;
    {
        const SetupMachine setup;
        changes = fenlo_test::ChangesOfWholeRun(
            [&] { EXPECT_EQ(fenlo_test::RunStoppedAfter(0, "count", installer, kInstall, kSetup, entry), 0u); });
    }
    EXPECT_EQ(changes, 5) << "the key, DisplayName, UninstallString, NoModify, NoRepair";
    for (const std::string how : {"kill", "term"}) {
        for (long long change = 1; change <= changes; ++change) {
            SCOPED_TRACE(how + " after change " + std::to_string(change));
            const SetupMachine setup;
            const DWORD code = fenlo_test::RunStoppedAfter(change, how.c_str(), installer, kInstall, kSetup, entry);
            if (how == "term") {
                EXPECT_EQ(code, 22u);
                fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
                EXPECT_EQ(EntryCommand(), "");
            } else {
                ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
                setup.ExpectInstalled();
                EXPECT_EQ(UninstallThroughEntry(), 0u);
            }
            setup.ExpectAsBefore();
        }
    }
}

// A cancelled run gives up its own log: the log an earlier install kept under the same
// name (KEEPLOGFILE:1) is there again as it was.
TEST_F(CutShortInstallTest, ACancelledRunLeavesTheLogAnEarlierInstallKept) {
    const SetupMachine setup;
    ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
    EXPECT_EQ(UninstallThroughEntry(), 0u);
    const std::string log = kSetup + "\\Install Log-Velquin.txt";
    const std::string earlier = setup.Machine().ReadFile(log);
    ASSERT_NE(earlier.find("**PROGRAM INSTALLATION COMPLETE!**"), std::string::npos) << earlier;
    const Started cancelled = StartInstallStoppedAt(" - BEGIN Copying Files");
    ASSERT_TRUE(AwaitStop(cancelled));
    kill(cancelled.pid, SIGTERM);
    kill(cancelled.pid, SIGCONT);
    EXPECT_EQ(AwaitEnd(cancelled), 22u);
    EXPECT_EQ(setup.Machine().ReadFile(log), earlier);
}

// The uninstaller's working copy killed at each point of its removal: the uninstall
// entry stays until the removal is done, and its command started again finishes it,
// the user's file given back once, not taken away again.
TEST_F(CutShortInstallTest, AKilledUninstallerIsFinishedByItsNextStart) {
    for (const char* point : {"uninstaller: files removed", "uninstaller: backups restored"}) {
        SCOPED_TRACE(std::string("killed at ") + point);
        const SetupMachine setup;
        ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
        SetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", point);
        const Started first = StartProgram(EntryCommand() + " /AUTO");
        SetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", nullptr);
        const pid_t working = AwaitStoppedProcessNamed("Uninstall-Velquin.exe");
        ASSERT_NE(working, 0);
        AwaitEnd(first);
        KillAndAwait(working);
        EXPECT_NE(EntryCommand(), "");
        EXPECT_EQ(UninstallThroughEntry(), 0u);
        EXPECT_EQ(EntryCommand(), "");
        setup.ExpectAsBefore();
    }
}

// A cancel after the uninstall definition file is written is the uninstaller's removal;
// that removal killed right after each change it makes: what the user has left (the
// uninstall entry started again, else the next restart) finishes it, and no empty
// program folder stays.
TEST_F(CutShortInstallTest, AKilledRemovalOfACancelledInstallIsFinishedByTheEntryOrTheRestart) {
    const std::string workingCopy = "C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe";
    const auto cancelled = [&](long long change, const char* how) {
        const std::string limit = std::to_string(change) + " " + how + " " + workingCopy;
        SetEnvironmentVariable("FENLO_WIN32_STOP_AFTER_CHANGE", limit.c_str());
        const Started ended = StartInstallStoppedAt(" - BEGIN Processing Run Program items");
        SetEnvironmentVariable("FENLO_WIN32_STOP_AFTER_CHANGE", nullptr);
        EXPECT_TRUE(AwaitStop(ended));
        kill(ended.pid, SIGTERM);
        kill(ended.pid, SIGCONT);
        const DWORD code = AwaitEnd(ended);
        fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
        return code;
    };
    long long changes = 0;
    {
        const SetupMachine setup;
        changes = fenlo_test::ChangesOfWholeRun([&] { EXPECT_EQ(cancelled(0, "count"), 22u); });
    }
    ASSERT_GT(changes, 10);
    std::vector<long long> stops;
    for (long long n = 1; n <= changes; ++n) stops.push_back(n);
    for (const long long n : fenlo_test::Sampled(stops, 8)) {
        SCOPED_TRACE("removal killed after change " + std::to_string(n) + " of " + std::to_string(changes));
        const SetupMachine setup;
        cancelled(n, "kill");
        if (!EntryCommand().empty()) {
            EXPECT_EQ(UninstallThroughEntry(), 0u);
        }
        EXPECT_EQ(EntryCommand(), "");
        setup.ExpectAsBefore();
    }
}

// A second installer while the first copies: refused with 36, changing nothing; the
// first ends whole.
TEST_F(CutShortInstallTest, ASecondInstallerWhileOneRunsIsRefused) {
    const SetupMachine setup;
    const Started first = StartInstallStoppedAt(" - BEGIN Copying Files");
    ASSERT_TRUE(AwaitStop(first));
    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 36u);
    EXPECT_EQ(setup.Machine().ReadFile("C:\\Users\\User\\AppData\\Local\\Temp\\qormreturnerror.dat"),
              "Another installation is in progress. Please wait until it has finished, then run Setup again.\r\n");
    kill(first.pid, SIGCONT);
    EXPECT_EQ(AwaitEnd(first), 0u);
    setup.ExpectInstalled();
    EXPECT_EQ(UninstallThroughEntry(), 0u);
    setup.ExpectAsBefore();
}

// While an uninstaller's working copy holds its mutex, an installer waits for it; one
// that outlasts the wait is refused with 10, changing nothing.
TEST_F(CutShortInstallTest, AnInstallerWaitsForAWorkingUninstallerAndIsRefusedAfterTheLimit) {
    const SetupMachine setup;
    const HANDLE uninstalling = CreateMutex(nullptr, TRUE, "QORMUNINSTALL");
    ASSERT_NE(uninstalling, nullptr);
    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 10u);
    EXPECT_EQ(setup.Machine().ReadFile("C:\\Users\\User\\AppData\\Local\\Temp\\qormreturnerror.dat"),
              "An uninstall is still in progress. Please wait until it has finished, then run Setup again.\r\n");
    ReleaseMutex(uninstalling);
    CloseHandle(uninstalling);
    setup.ExpectAsBefore();
    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
    setup.ExpectInstalled();
}

// Another program has the uninstaller's turn open to look at it (as an installer's wait
// does, each second) when the working copy takes it: the copy still holds it to its
// removal's end, so a wait for the turn, as a cancelled install's, ends with the
// removal done.
TEST_F(CutShortInstallTest, TheWorkingUninstallerHoldsItsTurnThoughAnotherProgramHasItOpen) {
    const SetupMachine setup;
    ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
    const HANDLE looking = CreateMutex(nullptr, FALSE, "QORMUNINSTALL");
    ASSERT_NE(looking, nullptr);
    EXPECT_EQ(fenlo_test::RunAndWait(EntryCommand() + " /AUTO", "C:\\Windows\\System32"), 0u);
    ASSERT_NE(WaitForSingleObject(looking, INFINITE), WAIT_FAILED);
    EXPECT_EQ(EntryCommand(), "");
    ReleaseMutex(looking);
    CloseHandle(looking);
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
    setup.ExpectAsBefore();
}

// A run that starts another setup (its RUNPROGRAMS item) is not refused by its own
// turn: both install, and both come off.
TEST_F(CutShortInstallTest, AnInstallStartedByTheRunningInstallIsNotRefused) {
    const std::string extra = kSetup + "\\Extra";
    const SetupMachine setup([&](const win32::TestSystem& machine) {
        std::string definition = fenlo_test::DefinitionText(kDefinition);
        definition += "<RUNPROGRAMS>\r\nExtra\\Brimtal2.exe " + extra + "\\Qormset.dat /SILENT\r\n</RUNPROGRAMS>\r\n";
        machine.WriteFile(kSetup + "\\Qormset.dat", definition);
        machine.WriteFile(
            extra + "\\Qormset.dat",
            "<PROGRAMINFO>\r\nNAME:Fenlo Tools\r\nVERSION:1.0\r\nUNINSTALLSUPPORT:1\r\n</PROGRAMINFO>\r\n"
            "<GUI>\r\nGUITYPE:CLASSIC\r\n</GUI>\r\n<INSTALL>\r\ntools.txt <TO> <PROGRAMFOLDER>\r\n</INSTALL>\r\n");
        machine.WriteFile(extra + "\\bp-qormsetflag.dat", "");
        machine.WriteFile(extra + "\\tools.txt", "tools");
        machine.InstallProgram(BRIMTAL2_PROGRAM, extra + "\\Brimtal2.exe");
    });
    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
    setup.ExpectInstalled();
    EXPECT_EQ(setup.Machine().ReadFile("C:\\Program Files (x86)\\Fenlo Tools 1.0\\tools.txt"), "tools");
    EXPECT_EQ(UninstallThroughEntry(), 0u);
    const std::string tools =
        "\"C:\\Program Files (x86)\\Fenlo Tools 1.0\\Uninstall-FenloTools.exe\" "
        "C:\\Program Files (x86)\\Fenlo Tools 1.0\\Qormun.dat /AUTO";
    EXPECT_EQ(fenlo_test::RunAndWait(tools, "C:\\Windows\\System32"), 0u);
    fenlo_test::AwaitProcessesNamed("Uninstall-FenloTools.exe");
    setup.ExpectAsBefore();
}

// The program folder on a disk of its own, a small one (a tmpfs, so the test needs the
// right to mount), full at each of the run's writes there in turn: the uninstaller's
// copy, the program, the user's file's backup, the setup program's copy
// ("qormexec.dat") and the uninstall definition file. A run the disk cannot hold fails
// with the machine as before; one it holds installs whole.
TEST_F(CutShortInstallTest, AFullDiskAtEachWriteFailsTheInstallOrLeavesItWhole) {
    constexpr std::uintmax_t kPage = 4096;
    const auto pages = [&](const char* file) { return (std::filesystem::file_size(file) + kPage - 1) / kPage; };
    const std::uintmax_t uninstaller = pages(QORM_UNINSTALLER_PROGRAM);
    const std::uintmax_t setupProgram = pages(BRIMTAL2_PROGRAM);
    // Uninstaller, program, backup and its index, setup program, definition file.
    const std::uintmax_t whole = uninstaller + 3 + setupProgram + 1;
    struct Disk {
        std::uintmax_t pages;
        DWORD exitCode;
    };
    const Disk disks[] = {{uninstaller - 1, 3}, {uninstaller + 1, 3}, {uninstaller + 2, 3},
                          {whole - 2, 3},       {whole - 1, 28},      {whole + 8, 0}};
    for (const Disk& disk : disks) {
        SCOPED_TRACE("a disk of " + std::to_string(disk.pages) + " pages");
        std::string mounted;
        const SetupMachine setup([&](const win32::TestSystem& machine) {
            const std::string folder = machine.Host(kInstalled);
            std::filesystem::create_directories(folder);
            const std::string size = "size=" + std::to_string(disk.pages * kPage);
            if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0) mounted = folder;
        });
        if (mounted.empty()) GTEST_SKIP() << "no right to mount a small disk: " << std::strerror(errno);
        const DWORD code = fenlo_test::RunAndWait(kInstall, kSetup);
        EXPECT_EQ(code, disk.exitCode);
        if (code == 0) {
            setup.ExpectInstalled();
            EXPECT_EQ(UninstallThroughEntry(), 0u);
        }
        setup.ExpectAsBefore();
        umount2(mounted.c_str(), MNT_DETACH);
    }
}

}  // namespace cut_short
