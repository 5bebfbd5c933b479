// Ending the processes that run files of the uninstall before anything is removed.
#include "uninstaller/removal/ConflictingProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RemovalFixture.h"
#include "installer/common/ProcessLists.h"

namespace {

using namespace removaltest;

// Checks how CloseConflictingProcesses matches running processes against the files to be removed,
// ends the matches and waits. The processes come from the simulated system profile and the wait
// from a test clock. The processes found are kept in Question.List4, and an optional log in the
// temp folder shows the list and each conflict. The fixture supplies one process that runs a
// listed file and one that does not.
const std::string kProgramFile = kProgram + "\\Velquin.exe";
const std::string kProcessLog = kTemp + "\\qormuninproclog.dat";

class ConflictingProcessesTest : public RemovalFixture {
protected:
    ConflictingProcessesTest() {
        // Lets the simulated time run on by itself, so that the eight seconds pass without a real
        // delay.
        clock_.SetAutoAdvance(true);  // the wait after ending processes
        // This list outlives a test, so it is emptied before and after each one.
        installer::ProcessesToClose.clear();
        // Help.chm is listed but no process runs it, so it must never be reported as a conflict.
        Definition.Files = {kProgram + "\\Help.chm", kProgramFile};
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.otherProcesses = {{4000, "C:\\Windows\\explorer.exe", ""}, {4100, kProgramFile, ""}};
        });
    }
    ~ConflictingProcessesTest() override { installer::ProcessesToClose.clear(); }

    static bool Running(DWORD pid) {
        for (const auto& p : win32::GetSystemProfile().otherProcesses)
            if (p.pid == pid) return true;
        return false;
    }
    // Every Windows from 2000 on carries it; an NT 4 machine may lack it.
    void RemovePsapi() const {
        // Removed from both system folders, so that neither the 32-bit nor the 64-bit copy can be
        // found.
        for (const std::string& folder : {kRealSystem, kWow64})
            std::filesystem::remove(machine_.Host(folder + "\\psapi.dll"));
    }
};

TEST_F(ConflictingProcessesTest, AProcessRunningAListedFileIsEndedThenEightSecondsPass) {
    const auto start = win32::NowMillis();
    uninstaller::CloseConflictingProcesses();
    EXPECT_GE(win32::NowMillis() - start, 8000);
    EXPECT_FALSE(Running(4100));
    EXPECT_TRUE(Running(4000));
    EXPECT_FALSE(State.ClosingProcesses);
    EXPECT_FALSE(Exists(kProcessLog)) << "no log unless asked for";
}

TEST_F(ConflictingProcessesTest, OnWindowsNtWithoutPsapiNoProcessIsEnded) {
    RemovePsapi();
    uninstaller::CloseConflictingProcesses();
    EXPECT_TRUE(Running(4100));
    // Without the list of processes there is nothing to compare, so a running program is left
    // alone.
    EXPECT_TRUE(Question.List4.empty());
}

TEST_F(ConflictingProcessesTest, Windows9xNeedsNoPsapiAndListsExecutableNames) {
    RemovePsapi();
    MakeWindows98();
    uninstaller::CloseConflictingProcesses();
    // The list holds "Velquin.exe" while Definition.Files holds the full path, so the two do not
    // match.
    EXPECT_NE(std::find(Question.List4.begin(), Question.List4.end(), "Velquin.exe"), Question.List4.end());
    EXPECT_TRUE(Running(4100)) << "a file name never equals a listed path";
}

// "/LOG" on the command line or PROCLOG in UNINSTDIAG.
struct LogCase {
    const char* name;
    const char* commandLine;
    const char* diag;
};

class ProcessLogTest : public ConflictingProcessesTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(ProcessLogTest, TheLogListsTheProcessesAndEachConflictingEntry) {
    State.CommandText = kDefinition + GetParam().commandLine;
    Definition.UNINSTDIAG = GetParam().diag;
    uninstaller::CloseConflictingProcesses();
    const std::string log = machine_.ReadFile(kProcessLog);
    EXPECT_NE(log.find("C:\\Windows\\explorer.exe\r\n"), std::string::npos) << log;
    // Velquin.exe is the last process in the profile, so its line is followed by the blank line
    // that closes the list and then by the conflict.
    EXPECT_NE(log.find(kProgramFile + "\r\n\r\nCONFLICTING PROCESS:" + kProgramFile + "\r\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("CONFLICTING PROCESS:" + kProgram + "\\Help.chm"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessLogTest,
                         ::testing::Values(LogCase{"CommandLine", " /AUTO /LOG", ""},
                                           LogCase{"Diagnostics", " /AUTO", "REGLOG,PROCLOG"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConflictingProcessesTest, AProcessThatCannotBeEndedSkipsTheWait) {
    // Index 1 is process 4100, the one that runs the listed file.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.otherProcesses[1].terminable = false; });
    const auto start = win32::NowMillis();
    uninstaller::CloseConflictingProcesses();
    // The wait follows a process that was really ended; here none was, so less than eight seconds
    // may pass.
    EXPECT_LT(win32::NowMillis() - start, 8000);
    EXPECT_TRUE(Running(4100));
    EXPECT_FALSE(State.ClosingProcesses);
}

}  // namespace
