// The transfer's wait for the worker: it serves what the worker sends meanwhile
// (else the two threads would wait for each other) and it ends at its bound.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "velquin/settings/WorkerIdleWait.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace sync_test {
namespace {

class WorkerIdleWait : public ::testing::Test {
protected:
    void TearDown() override { win32test::ResetThread(); }
    win32::VirtualClock clock;
};

TEST_F(WorkerIdleWait, ServesTheTextsTheWorkerSendsBeforeItGetsIdle) {
    HWND field = CreateWindowEx(0, "Static", "", WS_VISIBLE, 0, 0, 50, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(field, nullptr);
    std::atomic<int> idle{0};
    std::thread worker([&] {
        SendMessage(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("12.500"));  // as a position poll does
        idle = 1;
        win32::WakeWaiters();
    });
    EXPECT_TRUE(WaitForIdle([&] { return idle.load() != 0; }, 1000));
    worker.join();
    EXPECT_EQ(win32test::Text(field), "12.500");
}

TEST_F(WorkerIdleWait, GivesUpAtItsBound) {
    clock.SetAutoAdvance(true);
    std::atomic<int> idle{0};
    const std::int64_t start = win32::NowMillis();
    EXPECT_FALSE(WaitForIdle([&] { return idle.load() != 0; }, 500));
    EXPECT_GE(win32::NowMillis() - start, 500);
}

TEST_F(WorkerIdleWait, AnIdleWorkerCostsNoTime) {
    std::atomic<int> idle{1};
    const std::int64_t start = win32::NowMicros();
    EXPECT_TRUE(WaitForIdle([&] { return idle.load() != 0; }, 500));
    EXPECT_EQ(win32::NowMicros(), start);
}

}  // namespace
}  // namespace sync_test
