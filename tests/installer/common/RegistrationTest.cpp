// In-process registration: success only for S_OK, a blocking entry point fails after
// ten seconds of the process clock and is left to finish.
#include "installer/common/ServerRegistration.h"

#include <gtest/gtest.h>

#include <thread>

#include "RunFixture.h"
#include "win32/Clock.h"
#include "win32/TestDlls.h"

namespace {

class RegistrationTest : public runtest::RunFixture {
protected:
    RegistrationTest() { win32::ResetTestEntries(); }
    ~RegistrationTest() override { win32::ReleaseBlockedTestEntries(); }
};

TEST_F(RegistrationTest, OnlyASucceedingEntryPointRegisters) {
    using win32::TestEntry;
    machine_.WriteFile("C:\\Lib\\placeholder", "");
    ASSERT_TRUE(win32::WriteTestDll(
        "C:\\Lib\\good.dll", {{"DllRegisterServer", TestEntry::Succeeds}, {"DllUnregisterServer", TestEntry::Fails}}));
    ASSERT_TRUE(win32::WriteTestDll("C:\\Lib\\none.dll", {}));
    EXPECT_TRUE(installer::RegisterServer("C:\\Lib\\good.dll"));
    EXPECT_FALSE(installer::UnregisterServer("C:\\Lib\\good.dll"));  // E_FAIL is no success
    EXPECT_FALSE(installer::RegisterServer("C:\\Lib\\none.dll"));    // no entry point
    EXPECT_FALSE(installer::RegisterServer("C:\\Lib\\missing.dll"));
}

TEST_F(RegistrationTest, ABlockingEntryPointFailsAfterTenSecondsWithoutBeingKilled) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    machine_.WriteFile("C:\\Lib\\placeholder", "");
    ASSERT_TRUE(win32::WriteTestDll("C:\\Lib\\slow.dll", {{"DllRegisterServer", win32::TestEntry::Blocks}}));
    const int finishedBefore = win32::FinishedTestEntryCalls();
    const auto start = win32::NowMillis();
    EXPECT_FALSE(installer::RegisterServer("C:\\Lib\\slow.dll"));
    EXPECT_EQ(win32::NowMillis() - start, installer::kRegistrationTimeout_ms);
    win32::ReleaseBlockedTestEntries();  // the thread still runs and now ends by itself
    while (win32::FinishedTestEntryCalls() == finishedBefore) std::this_thread::yield();
}

}  // namespace
