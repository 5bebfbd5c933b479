// A simulated restart: pending file operations, then RunOnce.
#include <gtest/gtest.h>

#include <string>

#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/TestSystem.h"

namespace {

// Checks what a simulated restart does with moves queued by MoveFileEx and with commands stored
// under the RunOnce keys. Tests queue work through ordinary Win32 calls against the fixture's own
// TestSystem, call win32::SimulateRestart, then compare its report with the files and registry
// values left behind. The elevation test stops earlier, at the refused MoveFileEx.
class Restart : public ::testing::Test {
protected:
    Restart() { machine.InstallProgram(SYSTEM_TEST_PROGRAM, "C:\\Tools\\probe.exe"); }

    // A failed ASSERT in here returns from this helper only, so the calling test would go on
    // without the value.
    static void AddRunOnce(HKEY root, const char* name, const std::string& command) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(root, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating null, as REG_SZ data should.
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                      static_cast<DWORD>(command.size() + 1));
        RegCloseKey(key);
    }

    win32::TestSystem machine;
};

TEST_F(Restart, DelayedMovesHappenInOrderAtRestart) {
    machine.WriteFile("C:\\App\\new.dll", "new");
    machine.WriteFile("C:\\App\\lib.dll", "old");
    machine.WriteFile("C:\\App\\stale.tmp", "x");
    SetFileAttributes("C:\\App\\stale.tmp", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(
        MoveFileEx("C:\\App\\new.dll", "C:\\App\\lib.dll", MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING));
    // A null target queues a deletion; the read-only attribute set above must not stop it at
    // restart.
    ASSERT_TRUE(MoveFileEx("C:\\App\\stale.tmp", nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_EQ(win32::PendingFileOperations().size(), 2u);
    EXPECT_EQ(machine.ReadFile("C:\\App\\lib.dll"), "old") << "nothing happens before the restart";

    const auto report = win32::SimulateRestart();
    EXPECT_TRUE(report.failedOperations.empty());
    EXPECT_EQ(machine.ReadFile("C:\\App\\lib.dll"), "new");
    EXPECT_EQ(GetFileAttributes("C:\\App\\new.dll"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes("C:\\App\\stale.tmp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(win32::PendingFileOperations().empty());
}

TEST_F(Restart, ScheduledMoveNeedsAnAdministrator) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    // The test makes neither file, yet the expected error is access denied, not a missing file.
    EXPECT_FALSE(MoveFileEx("C:\\a", "C:\\b", MOVEFILE_DELAY_UNTIL_REBOOT));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(Restart, RunOnceCommandsRunAfterThePendingMovesAndAreRemoved) {
    machine.WriteFile("C:\\Tools\\staged.exe", "");
    ASSERT_TRUE(MoveFileEx("C:\\Tools\\probe.exe", "C:\\Tools\\final.exe", MOVEFILE_DELAY_UNTIL_REBOOT));
    // Both commands name final.exe, which exists only once the queued move has run. The exit codes
    // {0, 3010} also fix the order: the machine's entry first, then the user's.
    AddRunOnce(HKEY_LOCAL_MACHINE, "QormRegMod", "C:\\Tools\\final.exe write C:\\ran.txt machine");
    AddRunOnce(HKEY_CURRENT_USER, "User", "C:\\Tools\\final.exe exit 3010");

    const auto report = win32::SimulateRestart();
    ASSERT_EQ(report.ranCommands.size(), 2u);
    EXPECT_EQ(report.exitCodes, (std::vector<DWORD>{0, 3010}));
    EXPECT_EQ(machine.ReadFile("C:\\ran.txt"), "machine") << "the moved program ran";
    HKEY key = nullptr;
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    // A nonzero start means the 0 expected below has to come from the call.
    DWORD values = 9;
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                    nullptr);
    EXPECT_EQ(values, 0u);
    RegCloseKey(key);
    EXPECT_TRUE(win32::SimulateRestart().ranCommands.empty()) << "RunOnce runs once";
}

}  // namespace
