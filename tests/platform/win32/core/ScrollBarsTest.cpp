// Standard scroll bars: the position stays inside the range the page leaves, the
// calls fail safely on bad windows and bars, and ShowScrollBar sets the style.

#include <gtest/gtest.h>

#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace {

class ScrollBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A built-in class is enough, as the scroll state belongs to the window. It starts with
        // only the vertical bar's style, which the style test builds on.
        hwnd =
            CreateWindowEx(0, "Static", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(hwnd);
    }
    void TearDown() override { win32test::ResetThread(); }
    HWND hwnd = nullptr;
};

TEST_F(ScrollBarsTest, ThePositionStaysWhereThePageLeavesRoom) {
    // The highest position is max - page + 1, or max when the page is 0. With 0 to 99 and a page
    // of 10 that is 90, so 95 becomes 90. A page larger than the range, as with 10 to 20 and 50,
    // leaves only the minimum, 10.
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int expected;
    } cases[] = {
        {0, 99, 10, 50, 50}, {0, 99, 10, 95, 90},  {0, 99, 10, -5, 0},
        {0, 99, 0, 99, 99},  {10, 20, 50, 15, 10}, {5, 5, 1, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &si, TRUE), c.expected);
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), c.expected);
    }
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &si, FALSE);
    // The call returns the old position, so the clamped one has to be read separately: 200 becomes
    // 90.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 200, FALSE), 0) << "the previous position";
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 90);
    // Narrowing the range keeps the page of 10 and clamps the position again, from 90 to 40 - 10 +
    // 1 = 31.
    SetScrollRange(hwnd, SB_VERT, 0, 40, FALSE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 31);
    SCROLLINFO read{sizeof read, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &read));
    EXPECT_EQ(read.nMax, 40);
    EXPECT_EQ(read.nPage, 10u);
}

TEST_F(ScrollBarsTest, BadWindowsAndBarsFailSafely) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 10, 2, 3, 0};
    EXPECT_FALSE(GetScrollInfo(hwnd, SB_CTL, &si));
    EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, nullptr));
    EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &si, TRUE), 0);
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // The handle is kept past DestroyWindow to show that a stale one gives failure or 0.
    HWND gone = hwnd;
    DestroyWindow(gone);
    EXPECT_FALSE(GetScrollInfo(gone, SB_VERT, &si));
    EXPECT_EQ(GetScrollPos(gone, SB_VERT), 0);
}

TEST_F(ScrollBarsTest, ShowScrollBarSetsAndClearsTheStyle) {
    EXPECT_TRUE(ShowScrollBar(hwnd, SB_BOTH, TRUE));
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
    // Only the vertical style goes; the horizontal one, added by SB_BOTH above, stays.
    EXPECT_TRUE(ShowScrollBar(hwnd, SB_VERT, FALSE));
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_HSCROLL);
}

}  // namespace
