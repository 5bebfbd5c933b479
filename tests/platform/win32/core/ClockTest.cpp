/*
 * Checks a clock whose time moves only as the program says, and the waits that depend on it. Times
 * are in microseconds, and WaitUntil answers true when its condition holds and false when the
 * deadline passes. Whoever changes a condition from another thread sets the flag first and then
 * calls WakeWaiters, so that the waiting thread looks again.
 */
#include "win32/Clock.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(VirtualClock, WaitsEndOnlyWhenTimeIsAdvanced) {
    win32::VirtualClock clock;
    const auto start = clock.Now();
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        EXPECT_FALSE(win32::WaitUntil(start + 500'000, nullptr));
        done = true;
        win32::WakeWaiters();
    });
    // 499 ms leave the deadline of 500'000 microseconds 1 ms away; the next advance reaches it
    // exactly.
    clock.AdvanceMillis(499);
    EXPECT_FALSE(done.load());
    clock.AdvanceMillis(1);
    // With no deadline, only the flag can end this wait.
    EXPECT_TRUE(win32::WaitUntil(win32::kForever, [&] { return done.load(); }));
    waiter.join();
}

TEST(VirtualClock, SleepMovesTimeForward) {
    win32::VirtualClock clock;
    const auto start = clock.Now();
    win32::SleepMicros(70'000);
    EXPECT_EQ(clock.Now() - start, 70'000);
}

TEST(VirtualClock, AutoAdvanceJumpsToTheDeadline) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    const auto start = clock.Now();
    EXPECT_FALSE(win32::WaitUntil(start + 40'000'000, nullptr));
    EXPECT_EQ(clock.Now(), start + 40'000'000);
}

// The kept thread's wait lasts until another thread's wait has moved time past its
// deadline; its own deadline never moves time.
TEST(VirtualClock, AKeptCallerWaitsWhileOtherThreadsStillAutoAdvance) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    clock.KeepCallerWaiting(true);
    const auto start = clock.Now();
    std::atomic<bool> otherStarted{false};
    std::thread other;
    EXPECT_FALSE(win32::WaitUntil(start + 1'000'000, [&] {
        // The condition may be asked repeatedly, so the exchange lets only the first call start
        // the thread. Assigning to a std::thread that is still joinable would terminate the
        // program.
        if (!otherStarted.exchange(true))
            other = std::thread([&] { EXPECT_FALSE(win32::WaitUntil(start + 5'000'000, nullptr)); });
        return false;
    }));
    other.join();
    // The other thread's deadline, not the 1'000'000 of the kept wait, decided how far time moved.
    EXPECT_EQ(clock.Now(), start + 5'000'000);
    clock.KeepCallerWaiting(false);
    // No longer kept, this thread's own deadline moves time again.
    EXPECT_FALSE(win32::WaitUntil(start + 9'000'000, nullptr));
    EXPECT_EQ(clock.Now(), start + 9'000'000);
}

TEST(VirtualClock, ReadyConditionEndsTheWaitBeforeTheDeadline) {
    win32::VirtualClock clock;
    std::atomic<bool> flag{false};
    std::thread setter([&] {
        flag = true;
        win32::WakeWaiters();
    });
    EXPECT_TRUE(win32::WaitUntil(clock.Now() + 1'000'000, [&] { return flag.load(); }));
    setter.join();
}

}  // namespace
