/*
 * Sends progress bar messages to a window and checks the answer as well as the state left behind.
 * Setters answer the value they replace, so an expected result depends on the sends before it and
 * the order within a test matters. The tests share no bar: each creates its own and starts from
 * the control's defaults, such as the range of 0 to 100.
 */
#include "ControlTestParent.h"

namespace controls_test {
namespace {

using ProgressTest = ControlTest;

TEST_F(ProgressTest, PositionStaysInTheRange) {
    HWND bar = Create(PROGRESS_CLASS, 0, 1564);
    PBRANGE range{};
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iHigh, 100);
    // The old limits come back packed, low word 0 and high word 100.
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE32, 10, 1000), MAKELRESULT(0, 100));
    struct Case {
        UINT msg;
        WPARAM arg;
        LRESULT previous;
        LRESULT pos;
    };
    const Case cases[] = {
        {PBM_SETPOS, 5, 10, 10},  // below the range: clamped (the position was clamped to 10 too)
        {PBM_SETPOS, 500, 10, 500},     {PBM_DELTAPOS, 600, 500, 1000},
        {PBM_SETPOS, 2000, 1000, 1000}, {PBM_DELTAPOS, static_cast<WPARAM>(-2000), 1000, 10},
    };
    // One bar runs through the cases in order: 500 + 600 = 1100 stops at 1000, and 1000 - 2000
    // stops at 10.
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(bar, c.msg, c.arg, 0), c.previous);
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), c.pos);
    }
    // Narrowing the range pulls the position in.
    SendMessage(bar, PBM_SETPOS, 900, 0);
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 50));
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 50);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 50);
}

TEST_F(ProgressTest, StepWrapsPastTheEnd) {
    HWND bar = Create(PROGRESS_CLASS, 0, 1);
    EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 30, 0), 10);
    SendMessage(bar, PBM_SETPOS, 80, 0);
    EXPECT_EQ(SendMessage(bar, PBM_STEPIT, 0, 0), 80);
    // 80 + 30 = 110 lies 10 past the end, so the bar goes on from 0 to 10 instead of stopping at
    // 100.
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 10);
}

TEST_F(ProgressTest, ColoursAnswerThePreviousOne) {
    HWND bar = Create(PROGRESS_CLASS, 0, 1);
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(bar, PBM_SETBARCOLOR, 0, RGB(0, 200, 0))), CLR_DEFAULT);
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(bar, PBM_SETBARCOLOR, 0, RGB(200, 0, 0))), RGB(0, 200, 0));
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(bar, PBM_SETBKCOLOR, 0, RGB(1, 2, 3))), CLR_DEFAULT);
}

}  // namespace
}  // namespace controls_test
