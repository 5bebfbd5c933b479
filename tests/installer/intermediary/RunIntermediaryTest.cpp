// The intermediary runs the task a link names from the user's filtered token: the
// task's program runs elevated with the link's arguments and no prompt; a task it
// cannot run is named in a message and ends it with 1.
#include <gtest/gtest.h>

#include <string>

#include "ProcessWaits.h"
#include "installer/intermediary/RunIntermediary.h"
#include "win32/Security.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"
#include "win32/TaskScheduler.h"
#include "win32/TestDriver.h"
#include "win32/TestSystem.h"

namespace {

// Runs the intermediary against a task registered in an emulated machine and checks what the
// task's program writes to C:\ran.txt. The fixture installs both programs, registers the task with
// the highest run level and then drops the user to a filtered token, so an elevated result can
// come only through the task. Two tests call RunIntermediary directly; the last starts the real
// program through a link and reads its exit code.
const std::string kProgram = "C:\\Program Files\\Velquin\\Velquin Tool.exe";

class RunIntermediaryTest : public ::testing::Test {
protected:
    RunIntermediaryTest() {
        machine_.InstallProgram(SYSTEM_TEST_PROGRAM, kProgram);
        machine_.InstallProgram(INTERMEDIARY_PROGRAM, "C:\\Program Files\\Velquin\\QormIntermediary.exe");
        win32test::ResetModals();
        // As the install registers it: elevated, at the highest run level, in the program's folder.
        win32::TaskDefinition task;
        task.properties["Principal.RunLevel"] = "1";
        // The $(ARG0) in the arguments is filled in when the task is run, which is how the link's
        // parameters reach the program.
        task.actions.push_back({TASK_ACTION_EXEC, {{"Path", kProgram}, {"Arguments", "token C:\\ran.txt $(ARG0)"}}});
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_EQ(win32::CreateTaskFolder("\\Velquin"), S_OK);
        EXPECT_EQ(win32::RegisterTaskDefinition("\\Velquin", "Velquin Tool", task, TASK_CREATE, "", "",
                                                TASK_LOGON_INTERACTIVE_TOKEN),
                  S_OK);
        // The user starts links from the desktop with the filtered token.
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    }

    // The task runs in a process of its own, so its end is awaited before the file is read. An
    // empty result means that the program wrote nothing.
    std::string Ran() const {
        fenlo_test::AwaitProcessesNamed("Velquin Tool.exe");
        return machine_.ReadFile("C:\\ran.txt");
    }

    win32::TestSystem machine_;
};

TEST_F(RunIntermediaryTest, RunsTheNamedTaskElevatedWithTheLinksArguments) {
    // The value holds the program's path, blanks included, then two arguments. The path is cut off
    // and the output shows one.vqs and two as separate arguments.
    EXPECT_EQ(intermediary::RunIntermediary("/R:Velquin Tool,\\Velquin /A:" + kProgram + " one.vqs two"), 0);
    EXPECT_EQ(Ran(), "User elevated\none.vqs\ntwo\n");
    EXPECT_TRUE(win32::ElevationPrompts().empty());
    EXPECT_TRUE(win32test::MessageBoxes().empty());
}

TEST_F(RunIntermediaryTest, ATaskThatCannotRunIsNamedAndEndsWithOne) {
    struct Case {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"/R:Missing,\\Velquin /A:C:\\x.exe", "\"Missing\""},
        {"/R:Velquin Tool,\\Elsewhere /A:C:\\x.exe", "\"\\Elsewhere\""},
        {"/U:Velquin Tool", "Usage"},
    };
    for (const auto& c : cases) {
        // Recorded message boxes are cleared for each row, so the count of 1 below belongs to that
        // row alone.
        win32test::ResetModals();
        EXPECT_EQ(intermediary::RunIntermediary(c.arguments), 1) << c.arguments;
        const auto boxes = win32test::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.arguments;
        EXPECT_NE(boxes[0].request.text.find(c.named), std::string::npos) << boxes[0].request.text;
        EXPECT_EQ(boxes[0].request.caption, "QormIntermediary");
    }
    // Another standard user may not run the owner's task.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = win32::Account{"Jane", "PC", "S-1-5-21-9-1001", false, "C:\\Users\\Jane"};
    });
    EXPECT_EQ(intermediary::RunIntermediary("/R:Velquin Tool,\\Velquin /A:" + kProgram), 1);
    EXPECT_EQ(Ran(), "");
}

TEST_F(RunIntermediaryTest, TheProgramRunsTheTaskAsALinkStartsIt) {
    win32::ShellLink link;
    link.target = "C:\\Program Files\\Velquin\\QormIntermediary.exe";
    link.arguments = "/R:Velquin Tool,\\Velquin /A:" + kProgram + " from-link";
    ASSERT_TRUE(win32::SaveShellLink("C:\\Program Files\\Velquin\\Tool.lnk", link));
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    // This flag makes ShellExecuteEx return the process handle, which is needed to wait and to
    // read the exit code, and which the caller must close.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "C:\\Program Files\\Velquin\\Tool.lnk";
    ASSERT_TRUE(ShellExecuteEx(&info));
    WaitForSingleObject(info.hProcess, INFINITE);
    // Starts at a value the program does not return, so a failed read of the exit code cannot pass
    // for 0.
    DWORD code = 99;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Ran(), "User elevated\nfrom-link\n");
    EXPECT_TRUE(win32::ElevationPrompts().empty()) << "no process of the machine asked";

    // The same link is saved again with a task name that is not registered. The info structure can
    // be reused because its old handle is closed and the call fills in a new one.
    link.arguments = "/R:Gone,\\Velquin /A:" + kProgram;
    ASSERT_TRUE(win32::SaveShellLink("C:\\Program Files\\Velquin\\Tool.lnk", link));
    ASSERT_TRUE(ShellExecuteEx(&info));
    WaitForSingleObject(info.hProcess, INFINITE);
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    EXPECT_EQ(code, 1u);
}

}  // namespace
