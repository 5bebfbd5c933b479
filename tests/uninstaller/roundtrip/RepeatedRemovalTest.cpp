// A program installed and removed again and again, as a packager trying a setup does:
// each removal leaves its working copy to the next restart, and the system's list of
// operations pending a restart holds its deletion once, not once per removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "RoundTrips.h"
#include "win32/Clock.h"
#include "win32/Restart.h"
#include "win32/TestSystem.h"

// Named: the test programs compile their sources together.
namespace repeated_removal_test {

const std::string kSetup = "C:\\Setup";

const char* const kDefinition[] = {
    "<PROGRAMINFO>", "NAME:Velquin",    "VERSION:1.62", "UNINSTALLSUPPORT:1", "</PROGRAMINFO>",
    "<GUI>",         "GUITYPE:CLASSIC", "</GUI>",       "<INSTALL>",          "Velquin.exe <TO> <PROGRAMFOLDER>",
    "</INSTALL>"};

const char* const kKeptByDesign[] = {"restore point"};

TEST(RepeatedRemovalTest, TheWorkingCopysDeletionIsPendingOnce) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    const win32::TestSystem machine;
    fenlo_test::WriteSetupFolder(machine, kSetup, kDefinition, BRIMTAL2_PROGRAM);
    machine.WriteFile(kSetup + "\\Velquin.exe", "program");
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(fenlo_test::RunAndWait(kSetup + "\\Brimtal2.exe " + kSetup + "\\Qormset.dat /SILENT", kSetup), 0u);
        ASSERT_EQ(fenlo_test::RunUninstallEntry("Velquin 1.62", "/AUTO"), 0u);
    }
    std::vector<std::string> pending;
    for (const win32::PendingFileOperation& operation : win32::PendingFileOperations())
        pending.push_back(operation.source + " -> " + operation.target);
    EXPECT_EQ(pending, std::vector<std::string>{"C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe -> "});
    fenlo_test::ExpectAsBeforeAfterRestart(before, kKeptByDesign);
}

}  // namespace repeated_removal_test
