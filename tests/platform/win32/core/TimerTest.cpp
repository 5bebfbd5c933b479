/*
 * These tests run window and thread timers, Sleep and the tick counters on a virtual clock, so the
 * times can be compared exactly. Advancing the clock through the test driver also delivers the
 * timers that fall due, while moving clock_ directly only lets time pass. Windows from
 * MakeTimedWindow write the time of each WM_TIMER into the journal, and Fired() reads the ticks
 * back from there.
 */
#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;

class Timers : public CoreTest {
protected:
    // As a member of the fixture it exists before SetUp and until after TearDown, so the whole
    // test runs on virtual time.
    win32::VirtualClock clock_;

    // (id, ms since the test's start) of every WM_TIMER so far.
    std::vector<std::pair<UINT_PTR, std::int64_t>> Fired() {
        std::vector<std::pair<UINT_PTR, std::int64_t>> out;
        // lParam holds a time only for windows made by MakeTimedWindow; with TestProc alone it
        // would be the message's own value.
        for (const Received& r : TheJournal().Of(WM_TIMER))
            out.emplace_back(r.wParam, static_cast<std::int64_t>(r.lParam));
        return out;
    }
};

// Records the time of each tick in lParam's place: the journal keeps what it gets,
// so the window proc below rewrites it.
LRESULT CALLBACK TimedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) lParam = static_cast<LPARAM>(win32::NowMillis());
    return TestProc(hwnd, msg, wParam, lParam);
}

HWND MakeTimedWindow() {
    const HWND w = MakeWindow();
    // The procedure is replaced after creation, and TimedProc hands everything on to TestProc, so
    // the window behaves and records as before.
    SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimedProc));
    return w;
}

TEST_F(Timers, FireInOrderOnTheVirtualClock) {
    const HWND w = MakeTimedWindow();
    const std::int64_t t0 = win32::NowMillis();
    SetTimer(w, 1, 200, nullptr);
    SetTimer(w, 2, 500, nullptr);
    win32test::Advance(1000);
    // Both timers are due at 1000, and timer 1 is expected first. The times are relative, so t0 is
    // added before comparing.
    std::vector<std::pair<UINT_PTR, std::int64_t>> expected = {{1, 200}, {1, 400},  {2, 500}, {1, 600},
                                                               {1, 800}, {1, 1000}, {2, 1000}};
    for (auto& e : expected) e.second += t0;
    EXPECT_EQ(Fired(), expected);
}

TEST_F(Timers, KillTimerStopsAndSetTimerReplacesAnId) {
    const HWND w = MakeTimedWindow();
    const std::int64_t t0 = win32::NowMillis();
    SetTimer(w, 1, 200, nullptr);
    SetTimer(w, 2, 100, nullptr);
    win32test::Advance(100);
    SetTimer(w, 1, 300, nullptr);  // replaces: next at 400, not 200
    EXPECT_TRUE(KillTimer(w, 2));
    EXPECT_FALSE(KillTimer(w, 2));
    win32test::Advance(600);
    // Timer 2 ticks at 100 and is then killed. Timer 1 is set again at 100 with a period of 300,
    // so it ticks at 400 and 700, the last moment the clock reaches.
    std::vector<std::pair<UINT_PTR, std::int64_t>> expected = {{2, 100}, {1, 400}, {1, 700}};
    for (auto& e : expected) e.second += t0;
    EXPECT_EQ(Fired(), expected);
}

TEST_F(Timers, ATimerThatFellBehindFiresOnce) {
    const HWND w = MakeTimedWindow();
    SetTimer(w, 1, 100, nullptr);
    // Ten periods pass here, but the missed ticks aren't made up: pumping delivers a single one.
    clock_.AdvanceMillis(1000);  // nobody pumped meanwhile
    win32test::Pump();
    EXPECT_EQ(Fired().size(), 1u);
}

TEST_F(Timers, DestroyingTheWindowDropsItsTimers) {
    const HWND w = MakeTimedWindow();
    SetTimer(w, 1, 100, nullptr);
    DestroyWindow(w);
    win32test::Advance(500);
    EXPECT_TRUE(Fired().empty());
}

int g_procTicks = 0;
void CALLBACK CountTicks(HWND, UINT, UINT_PTR, DWORD) { ++g_procTicks; }

TEST_F(Timers, ThreadTimerCallsItsProcedure) {
    g_procTicks = 0;
    const UINT_PTR id = SetTimer(nullptr, 0, 50, CountTicks);
    ASSERT_NE(id, 0u);
    win32test::Advance(120);
    // With a period of 50, an advance of 120 reaches the ticks at 50 and 100 but not the one at
    // 150.
    EXPECT_EQ(g_procTicks, 2);
    // A forged WM_TIMER naming a procedure of no live timer calls nothing.
    EXPECT_TRUE(KillTimer(nullptr, id));
    const MSG forged{nullptr, WM_TIMER, id, reinterpret_cast<LPARAM>(CountTicks), 0, {}};
    DispatchMessage(&forged);
    EXPECT_EQ(g_procTicks, 2);
}

TEST_F(Timers, SleepAndTickCountFollowTheClock) {
    const DWORD before = GetTickCount();
    LARGE_INTEGER c0{}, c1{}, f{};
    QueryPerformanceCounter(&c0);
    Sleep(70);
    QueryPerformanceCounter(&c1);
    QueryPerformanceFrequency(&f);
    EXPECT_EQ(GetTickCount() - before, 70u);
    // The counter runs at 1,000,000 per second, so 70 ms are 70,000 counts.
    EXPECT_EQ(c1.QuadPart - c0.QuadPart, 70'000);
    EXPECT_EQ(f.QuadPart, 1'000'000);
}

}  // namespace
