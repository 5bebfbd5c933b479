// A link without an elevation prompt, end to end: the installer program installs a
// program that needs administrator rights with such a desktop link; the user, with
// the filtered token of the desktop, starts the link and the program runs elevated
// through the intermediary and its task, with no prompt; the uninstall removes task,
// task folder, intermediary and link, leaving the machine as before (after a restart).
#include <gtest/gtest.h>

#include <string>

#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "RoundTrips.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"
#include "win32/TaskScheduler.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

// Named: the test programs compile their sources together.
namespace nouac_link_test {

const std::string kSetup = "C:\\Setup";
const std::string kInstalled = "C:\\Program Files (x86)\\Velquin 1.62";
const std::string kLink = "C:\\Users\\Public\\Desktop\\Velquin.lnk";

const char* const kDefinition[] = {
    "<PROGRAMINFO>",
    "NAME:Velquin",
    "VERSION:1.62",
    "UNINSTALLSUPPORT:1",
    "</PROGRAMINFO>",
    "<GUI>",
    "GUITYPE:CLASSIC",
    "</GUI>",
    "<INSTALL>",
    "Velquin.exe <TO> <PROGRAMFOLDER>",
    "</INSTALL>",
    "<LINKS>",
    "<PROGRAMFOLDER>\\Velquin.exe<LOCATION>DESKTOPALL<NAME>Velquin<ARGUMENTS>token C:\\ran.txt<NOUAC>",
    "</LINKS>"};

// What stays after the removal by design.
const char* const kKeptByDesign[] = {
    "file C:\\Setup\\Install Log-Velquin.txt",  // the install's own log
    "restore point",                            // the user's
    "file C:\\ran.txt",                         // what the program did is the program's
};

class NoUacLinkTest : public ::testing::Test {
protected:
    NoUacLinkTest() {
        fenlo_test::WriteSetupFolder(machine_, kSetup, kDefinition, BRIMTAL2_PROGRAM);
        machine_.InstallProgram(SYSTEM_TEST_PROGRAM, kSetup + "\\Velquin.exe");
    }

    // Opens the link as the shell does when the user double-clicks it.
    static DWORD StartLink() {
        SHELLEXECUTEINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpFile = kLink.c_str();
        info.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteEx(&info)) return 0xFFFFFFFF;
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        CloseHandle(info.hProcess);
        fenlo_test::AwaitProcessesNamed("Velquin.exe");  // the task's run is not waited for
        return code;
    }

    win32::TestSystem machine_;
};

TEST_F(NoUacLinkTest, TheDesktopLinkRunsTheProgramElevatedWithoutAPromptAndTheUninstallRemovesItsTask) {
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(fenlo_test::RunAndWait(kSetup + "\\Brimtal2.exe " + kSetup + "\\Qormset.dat /SILENT", kSetup), 0u);
    const auto link = win32::LoadShellLink(kLink);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, kInstalled + "\\QormIntermediary.exe");
    EXPECT_EQ(link->arguments, "/R:Velquin,\\Velquin /A:" + kInstalled + "\\Velquin.exe token C:\\ran.txt");
    EXPECT_EQ(link->iconPath, kInstalled + "\\Velquin.exe") << "the program's own icon";
    ASSERT_TRUE(win32::GetTask("\\Velquin", "Velquin"));

    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    EXPECT_EQ(StartLink(), 0u);
    EXPECT_EQ(machine_.ReadFile("C:\\ran.txt"), "User elevated\n");
    EXPECT_TRUE(win32::ElevationPrompts().empty());

    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = true; });
    EXPECT_EQ(fenlo_test::RunUninstallEntry("Velquin 1.62", "/AUTO"), 0u);
    EXPECT_FALSE(win32::TaskFolderExists("\\Velquin"));
    // The working copy removes itself at the next restart.
    fenlo_test::ExpectAsBeforeAfterRestart(before, kKeptByDesign);
}

}  // namespace nouac_link_test
