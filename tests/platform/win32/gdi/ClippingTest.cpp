// Clipping to the canvas, IntersectClipRect and clip regions; coordinate origins.

#include <gtest/gtest.h>

#include "GdiTestSupport.h"

namespace {

using namespace gditest;

TEST(Clipping, ShapesBeyondTheCanvasAreCut) {
    MemoryCanvas canvas(10, 10);
    Selected brush(canvas.dc(), CreateSolidBrush(kRed));
    EXPECT_TRUE(Rectangle(canvas.dc(), -5, -5, 5, 5));
    EXPECT_TRUE(Ellipse(canvas.dc(), 5, 5, 100000, 100000));
    MoveToEx(canvas.dc(), -1000, 3, nullptr);
    EXPECT_TRUE(LineTo(canvas.dc(), 1000, 3));
    EXPECT_EQ(canvas.at(0, 0), kRed);
    // The rectangle stops before 5, so its black border runs through (4, 4); its left and top
    // borders lie off the canvas, which leaves (0, 0) to the brush.
    EXPECT_EQ(canvas.at(4, 4), kBlack);
    // Nothing but the pen, the brush and the white ground may appear among the 100 pixels.
    EXPECT_EQ(canvas.count(kBlack) + canvas.count(kRed) + canvas.count(kWhite), 100);
}

TEST(Clipping, WildCoordinatesAreCutNotWalked) {
    // Each of these would take minutes pixel by pixel; clipped they are instant.
    constexpr int kFar = 2'000'000'000;
    // kFar itself fits an int, but the distance from -kFar to kFar is 4,000,000,000 and does not,
    // so widths and slopes have to be worked out in a wider type.
    MemoryCanvas canvas(10, 10);
    MoveToEx(canvas.dc(), -kFar, 5, nullptr);
    LineTo(canvas.dc(), kFar, 5);
    EXPECT_EQ(canvas.count(kBlack), 10);
    MoveToEx(canvas.dc(), -kFar, -kFar, nullptr);
    LineTo(canvas.dc(), kFar, kFar);
    EXPECT_EQ(canvas.at(7, 7), kBlack);
    Selected brush(canvas.dc(), CreateSolidBrush(kRed));
    EXPECT_TRUE(Ellipse(canvas.dc(), -kFar, -kFar, kFar, kFar));
    EXPECT_EQ(canvas.at(5, 5), kRed);
    EXPECT_TRUE(Rectangle(canvas.dc(), -kFar, -kFar, kFar, kFar));
    EXPECT_TRUE(RoundRect(canvas.dc(), -kFar, -kFar, kFar, kFar, kFar, kFar));
    EXPECT_TRUE(PatBlt(canvas.dc(), -kFar, -kFar, 2 * (kFar / 2), 2 * (kFar / 2), WHITENESS));
    EXPECT_EQ(canvas.count(kWhite), 100);
    MemoryCanvas source(2, 2, kBlue);
    // From kFar a width of -kFar reaches back to 0, so the mirrored block covers the canvas from
    // its first column and row.
    EXPECT_TRUE(StretchBlt(canvas.dc(), kFar, kFar, -kFar, -kFar, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(canvas.count(kBlue), 100);
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, kFar, kGreen));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    EXPECT_TRUE(LineTo(canvas.dc(), 1, 1));
    // The line is barely a pixel long; it is the pen's width that floods the canvas.
    EXPECT_EQ(canvas.count(kGreen), 100);
}

TEST(Clipping, IntersectClipRectLimitsEveryCall) {
    MemoryCanvas canvas(20, 20);
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 5, 5, 15, 15), SIMPLEREGION);
    Selected brush(canvas.dc(), CreateSolidBrush(kRed));
    Rectangle(canvas.dc(), 0, 0, 20, 20);
    // The rectangle's border lies outside the clip, so all 10 x 10 visible pixels come from the
    // brush.
    EXPECT_EQ(canvas.count(kRed), 100);
    EXPECT_EQ(canvas.at(4, 10), kWhite);
    // The clip's right edge is exclusive: 14 is the last column that can be drawn.
    EXPECT_EQ(canvas.at(15, 10), kWhite);
    // A second call narrows further.
    IntersectClipRect(canvas.dc(), 0, 0, 10, 10);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    // 12 to 14 does not meet the remaining 5 to 10, so the clip becomes empty and SetPixel reports
    // failure instead of a colour.
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 12, 12, 14, 14), NULLREGION);
    EXPECT_EQ(SetPixel(canvas.dc(), 13, 13, kBlue), CLR_INVALID);
}

TEST(Clipping, SelectClipRgnReplacesAndNullResets) {
    MemoryCanvas canvas(20, 20);
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    IntersectClipRect(canvas.dc(), 10, 10, 20, 20);
    // The region replaces the earlier clip. An intersection of 0 to 4 with 10 to 20 would be
    // empty, and the fill below would not paint its 4 x 4 = 16 pixels.
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
    DeleteObject(region);  // the DC keeps its own copy
    const RECT all{0, 0, 20, 20};
    // This brush is passed to FillRect and never selected, so it can be deleted without restoring
    // anything.
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.count(kRed), 16);
    SelectClipRgn(canvas.dc(), nullptr);
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.count(kRed), 400);
    DeleteObject(red);
}

TEST(Clipping, SaveDcKeepsTheClip) {
    MemoryCanvas canvas(10, 10);
    SaveDC(canvas.dc());
    IntersectClipRect(canvas.dc(), 0, 0, 2, 2);
    // -1 returns to the most recently saved state, and the clip is part of it.
    RestoreDC(canvas.dc(), -1);
    RECT box{};
    GetClipBox(canvas.dc(), &box);
    EXPECT_EQ(box.right, 10);
}

TEST(Clipping, OriginsMoveDrawingAndTheClipBox) {
    MemoryCanvas canvas(20, 20);
    // Starting at 7 shows that the call really stores the old origin, 0.
    POINT previous{7, 7};
    EXPECT_TRUE(SetViewportOrgEx(canvas.dc(), 10, 5, &previous));
    EXPECT_EQ(previous.x, 0);
    SetWindowOrgEx(canvas.dc(), 2, 0, nullptr);
    SetPixel(canvas.dc(), 3, 3, kRed);  // device (3 - 2 + 10, 3 + 5)
    EXPECT_EQ(canvas.at(11, 8), kRed);
    POINT p{3, 3};
    LPtoDP(canvas.dc(), &p, 1);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 8);
    DPtoLP(canvas.dc(), &p, 1);
    EXPECT_EQ(p.x, 3);
    RECT box{};
    // The box comes back in logical units: device (0, 0) is 0 + 2 - 10 = -8 across and 0 - 5 = -5
    // down.
    GetClipBox(canvas.dc(), &box);
    EXPECT_EQ(box.left, -8);
    EXPECT_EQ(box.top, -5);
    // IntersectClipRect takes logical units.
    IntersectClipRect(canvas.dc(), 0, 0, 1, 1);
    // Logical (0, 0) is device (0 - 2 + 10, 0 + 5) = (8, 5), the one pixel the clip still lets
    // through.
    EXPECT_EQ(SetPixel(canvas.dc(), 0, 0, kBlue), kBlue);
    EXPECT_EQ(canvas.at(8, 5), kBlue);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 0, kBlue), CLR_INVALID);
}

}  // namespace
