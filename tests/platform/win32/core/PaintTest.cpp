/*
 * These tests check when a window gets WM_PAINT and what its update region holds, by invalidating,
 * showing and hiding windows and then draining the thread's queue. Retrieved() both lists and
 * dispatches the messages, and the window procedure in TestWindow.h validates the window while
 * painting. A test that needs a valid window first calls UpdateWindow, or drains the queue once,
 * so that the paint owed from creation isn't counted.
 */
#include <gtest/gtest.h>

#include "TestWindow.h"

namespace {

using namespace coretest;
using Paint = CoreTest;

// Dispatching is part of the loop's ending: a WM_PAINT stays pending until the window is
// validated, so a loop that only peeked would retrieve it again without end.
std::vector<UINT> Retrieved() {
    std::vector<UINT> out;
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        out.push_back(msg.message);
        DispatchMessage(&msg);
    }
    return out;
}

TEST_F(Paint, WmPaintComesOnlyWhenNothingIsPosted) {
    const HWND w = MakeWindow();
    UpdateWindow(w);
    PostMessage(w, WM_APP, 0, 0);
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_APP + 1, 0, 0);
    // The window was invalidated between the two posts, yet its paint comes after both.
    EXPECT_EQ(Retrieved(), (std::vector<UINT>{WM_APP, WM_APP + 1, WM_PAINT}));
    EXPECT_TRUE(Retrieved().empty());  // painted: valid again
}

TEST_F(Paint, UpdateRegionAccumulatesAndValidates) {
    const HWND w = MakeWindow();
    UpdateWindow(w);
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15}, r{};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    // The update rectangle is the box around both parts: left 10 and bottom 20 come from a, top 5
    // and right 40 from b.
    EXPECT_TRUE(EqualRect(&r, std::data({RECT{10, 5, 40, 20}})));
    ValidateRect(w, nullptr);
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    EXPECT_TRUE(Retrieved().empty());
}

// A program filling a control turns its drawing off meanwhile: nothing is painted
// until it is on again and the program invalidates, as on Windows.
TEST_F(Paint, RedrawOffKeepsInvalidatingFromPainting) {
    const HWND w = MakeWindow();
    UpdateWindow(w);
    RECT r{};
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE)) << "turning it on paints nothing by itself";
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(Retrieved(), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(Paint, HiddenWindowsAreNotPainted) {
    const HWND w = MakeWindow(nullptr, 0, 0);
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_TRUE(Retrieved().empty());
    ShowWindow(w, SW_SHOW);
    const auto got = Retrieved();
    // Showing a window may bring other messages too, so the paint is searched for rather than the
    // whole list compared.
    EXPECT_NE(std::find(got.begin(), got.end(), static_cast<UINT>(WM_PAINT)), got.end());
}

bool PaintedSinceClear(HWND hwnd) {
    for (const Received& r : TheJournal().Of(WM_PAINT))
        if (r.hwnd == hwnd) return true;
    return false;
}

// A child shown while its parent is hidden shows nothing yet; it is painted with the
// parent. Under a shown parent it is painted at once.
TEST_F(Paint, AChildShownIsPaintedOnceItsParentIsShown) {
    for (const bool parentShown : {false, true}) {
        const HWND parent = MakeWindow(nullptr, 0, parentShown ? WS_VISIBLE : 0);
        const HWND child = MakeWindow(parent, 1, 0);
        // The paints from creating the windows are drained before the journal is cleared, so what
        // is found later comes from the ShowWindow calls.
        Retrieved();
        TheJournal().Clear();
        ShowWindow(child, SW_SHOW);
        Retrieved();
        EXPECT_EQ(PaintedSinceClear(child), parentShown) << "parent shown: " << parentShown;
        if (!parentShown) {
            ShowWindow(parent, SW_SHOW);
            Retrieved();
            EXPECT_TRUE(PaintedSinceClear(child));
            EXPECT_TRUE(PaintedSinceClear(parent));
        }
        DestroyWindow(parent);
    }
}

}  // namespace
