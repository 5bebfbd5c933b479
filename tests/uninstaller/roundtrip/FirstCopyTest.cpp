// The uninstaller's first copy, started from the program folder, still runs while its
// working copy removes: elevated it waits for the working copy's end, and a busy
// machine may hold it a while at its own end. The removal waits for it and takes the
// program folder whole, never leaving it and its uninstaller to the next restart; a
// first copy killed meanwhile ends the wait too.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "Await.h"
#include "ProcessWaits.h"
#include "RoundTrips.h"
#include "uninstaller/state/StartingCopy.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Restart.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

// Named: the test programs compile their sources together.
namespace first_copy_test {

const std::string kSetup = "C:\\Setup";
const std::string kProgramFolder = "C:\\Program Files (x86)\\Velquin 1.62";
const std::string kEntry = "Velquin 1.62";

const char* const kDefinition[] = {
    "<PROGRAMINFO>", "NAME:Velquin",    "VERSION:1.62", "UNINSTALLSUPPORT:1", "</PROGRAMINFO>",
    "<GUI>",         "GUITYPE:CLASSIC", "</GUI>",       "<INSTALL>",          "Velquin.exe <TO> <PROGRAMFOLDER>",
    "</INSTALL>"};

class FirstCopyTest : public ::testing::Test {
protected:
    FirstCopyTest() {
        clock_.SetAutoAdvance(true);
        fenlo_test::WriteSetupFolder(machine_, kSetup, kDefinition, BRIMTAL2_PROGRAM);
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
    }

    static void Install() {
        ASSERT_EQ(fenlo_test::RunAndWait(kSetup + "\\Brimtal2.exe " + kSetup + "\\Qormset.dat /SILENT", kSetup), 0u);
    }

    // Once the removal has ended: the program folder gone now, and nothing left to the
    // restart but the working copy's own file.
    static void ExpectRemovedWhole() {
        fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
        EXPECT_EQ(GetFileAttributes(kProgramFolder.c_str()), INVALID_FILE_ATTRIBUTES);
        std::vector<std::string> pending;
        for (const win32::PendingFileOperation& operation : win32::PendingFileOperations())
            pending.push_back(operation.source + " -> " + operation.target);
        EXPECT_EQ(pending,
                  std::vector<std::string>{"C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe -> "});
    }

    win32::VirtualClock clock_;
    const win32::TestSystem machine_;
};

// A filtered administrator removes an administrator's install: the first copy starts
// the working copy elevated and waits for it.
TEST_F(FirstCopyTest, AnElevatedRemovalTakesTheProgramFolderWhole) {
    Install();
    ASSERT_NE(machine_.ReadFile(kProgramFolder + "\\Qormun.dat").find("ADMINREQ:1"), std::string::npos);
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.elevated = false;
        p.elevationAnswer = win32::ElevationAnswer::Accept;
    });
    EXPECT_EQ(fenlo_test::RunUninstallEntry(kEntry, "/AUTO"), 0u);
    EXPECT_FALSE(win32::ElevationPrompts().empty());
    ExpectRemovedWhole();
}

// The process that the first copy started, while it runs; 0 when none runs.
DWORD ChildOf(DWORD parent) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD child = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent) child = entry.th32ProcessID;
    CloseHandle(snapshot);
    return child;
}

struct HeldCase {
    const char* name;
    int signal;  // what ends the hold: the first copy goes on, or is killed
};

class HeldFirstCopy : public FirstCopyTest, public ::testing::WithParamInterface<HeldCase> {};

// The first copy held at its end (it stops itself there) until its working copy has
// ended or lets it go: the removal waits for the first copy, not the folder for the
// restart.
TEST_P(HeldFirstCopy, TheRemovalWaitsForItsEnd) {
    Install();
    SetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", "uninstaller: first copy ends");
    std::string command = fenlo_test::UninstallEntryCommand(kEntry) + " /AUTO";
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION first{};
    ASSERT_TRUE(CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\Windows\\System32",
                              &startup, &first));
    SetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", nullptr);
    CloseHandle(first.hThread);
    ASSERT_TRUE(fenlo_test::AwaitStop(first.hProcess, static_cast<pid_t>(first.dwProcessId)));

    const DWORD working = ChildOf(first.dwProcessId);
    const HANDLE workingProcess = working ? OpenProcess(SYNCHRONIZE, FALSE, working) : nullptr;
    fenlo_test::Await(
        "the working copy to let go of the first or end",
        [&] {
            return !workingProcess || WaitForSingleObject(workingProcess, 0) != WAIT_TIMEOUT ||
                   uninstaller::LetGoBy(working);
        },
        std::chrono::milliseconds(2));
    if (workingProcess) CloseHandle(workingProcess);
    kill(static_cast<pid_t>(first.dwProcessId), GetParam().signal);
    WaitForSingleObject(first.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(first.hProcess, &code);
    CloseHandle(first.hProcess);
    if (GetParam().signal == SIGCONT) {
        EXPECT_EQ(code, 0u);
    }
    ExpectRemovedWhole();
}

const HeldCase kHeldCases[] = {
    {"GoesOn", SIGCONT},
    {"Killed", SIGKILL},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeldFirstCopy, ::testing::ValuesIn(kHeldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace first_copy_test
