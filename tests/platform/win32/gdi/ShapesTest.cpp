// Rectangles, ellipses, polygons, fills and pixels.

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/SystemMetrics.h"

namespace {

using namespace gditest;

// The pen covers the outermost pixels of the box and the brush only what is left inside, so the
// two counts must add up to the whole box: 18 frame pixels and 12 fill pixels make 6 * 5 = 30.
TEST(Shapes, RectangleFramesWithThePenAndFillsWithTheBrush) {
    MemoryCanvas canvas(12, 12);
    Selected brush(canvas.dc(), CreateSolidBrush(kGreen));
    ASSERT_TRUE(Rectangle(canvas.dc(), 2, 2, 8, 7));
    // Frame on x 2..7, y 2..6 (right and bottom exclusive), inside filled.
    EXPECT_EQ(canvas.count(kBlack), 2 * 6 + 2 * 3);
    EXPECT_EQ(canvas.count(kGreen), 4 * 3);
    // (7, 6) is the last pixel inside the exclusive right and bottom edges. The next two checks
    // step one pixel past each edge in turn.
    EXPECT_EQ(canvas.at(7, 6), kBlack);
    EXPECT_EQ(canvas.at(8, 6), kWhite);
    EXPECT_EQ(canvas.at(7, 7), kWhite);
    EXPECT_EQ(canvas.at(3, 3), kGreen);
}

TEST(Shapes, RectangleWithNullBrushLeavesTheInside) {
    MemoryCanvas canvas(10, 10, kBlue);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 1, 1, 9, 9);
    EXPECT_EQ(canvas.at(4, 4), kBlue);
    // The box spans pixels 1..8 both ways, so its one-pixel frame is 4 * 7 = 28 pixels with each
    // corner counted once.
    EXPECT_EQ(canvas.count(kBlack), 28);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
}

TEST(Shapes, RectangleWithNullPenIsOnePixelSmaller) {
    MemoryCanvas canvas(10, 10);
    Selected brush(canvas.dc(), CreateSolidBrush(kRed));
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    // With a pen the frame would reach column and row 5. Without one the fill stops a pixel
    // earlier, at 4, which leaves 4 * 4 = 16 pixels.
    Rectangle(canvas.dc(), 1, 1, 6, 6);
    EXPECT_EQ(canvas.count(kRed), 16);  // x 1..4, y 1..4
    // (5, 5) is the corner that a one-pixel pen would have painted, so this tells a smaller fill
    // from a fill of the full box.
    EXPECT_EQ(canvas.at(5, 5), kWhite);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
}

TEST(Shapes, WidePenFrameIsCentredOnTheBorder) {
    MemoryCanvas canvas(20, 20);
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 3, kRed));
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 5, 5, 15, 15);
    // The left border runs through column 5, and a pen three pixels wide adds one column on each
    // side of it, which gives 4..6. Row 10 is halfway down, clear of the top and bottom strokes.
    for (int x : {4, 5, 6}) EXPECT_EQ(canvas.at(x, 10), kRed) << x;
    EXPECT_EQ(canvas.at(3, 10), kWhite);
    EXPECT_EQ(canvas.at(7, 10), kWhite);
    // The right edge is exclusive, so the border column is 14 and not 15. The pen covers 13..15
    // and thus paints one column outside the box.
    for (int x : {13, 14, 15}) EXPECT_EQ(canvas.at(x, 10), kRed) << x;
    EXPECT_EQ(canvas.at(16, 10), kWhite);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
}

// The frame and the fill of a rectangle are mixed into the canvas once each, so that a
// second XOR rectangle takes the first away.
TEST(Shapes, RectangleMixesFrameAndFillOnce) {
    // The pen flips only red and blue and the brush only green, so the frame and the fill end up
    // in two different colours and can be counted apart, although both are mixed with the same
    // ground.
    constexpr COLORREF kGround = RGB(10, 20, 30);
    for (int penStyle : {PS_SOLID, PS_NULL}) {
        SCOPED_TRACE(penStyle);
        MemoryCanvas canvas(12, 12, kGround);
        Selected pen(canvas.dc(), CreatePen(penStyle, 1, RGB(255, 0, 255)));
        Selected brush(canvas.dc(), CreateSolidBrush(RGB(0, 255, 0)));
        SetROP2(canvas.dc(), R2_XORPEN);
        Rectangle(canvas.dc(), 2, 2, 9, 8);
        if (penStyle == PS_SOLID) {
            // The box is 7 by 6 pixels, so the frame has 14 + 8 = 22 pixels and the inside 5 * 4 =
            // 20. A corner drawn by two sides would be XORed back to the ground colour, and the
            // count would fall short of 22.
            EXPECT_EQ(canvas.count(RGB(10 ^ 255, 20, 30 ^ 255)), 2 * 7 + 2 * 4);
            EXPECT_EQ(canvas.count(RGB(10, 20 ^ 255, 30)), 5 * 4);
        } else {
            // With the null pen there is no frame and the fill loses one column and one row, so 6
            // * 5 = 30 pixels change.
            EXPECT_EQ(canvas.count(RGB(10, 20 ^ 255, 30)), 6 * 5);
        }
        Rectangle(canvas.dc(), 2, 2, 9, 8);
        // 144 is the whole 12 by 12 canvas: the second pass must hit exactly the pixels of the
        // first, or some would stay flipped.
        EXPECT_EQ(canvas.count(kGround), 144);
    }
}

TEST(Shapes, FillRectCoversLeftTopButNotRightBottom) {
    MemoryCanvas canvas(10, 10);
    Selected brush(canvas.dc(), CreateSolidBrush(kRed));  // FillRect ignores the selected brush
    HBRUSH blue = CreateSolidBrush(kBlue);
    // The rectangle covers x 2..5 and y 3..7, that is 4 * 5 = 20 pixels. The checks below take its
    // first and last pixel, then one step past the right and the bottom edge.
    const RECT r{2, 3, 6, 8};
    ASSERT_TRUE(FillRect(canvas.dc(), &r, blue));
    EXPECT_EQ(canvas.count(kBlue), 4 * 5);
    EXPECT_EQ(canvas.at(2, 3), kBlue);
    EXPECT_EQ(canvas.at(5, 7), kBlue);
    EXPECT_EQ(canvas.at(6, 7), kWhite);
    EXPECT_EQ(canvas.at(5, 8), kWhite);
    DeleteObject(blue);
    // The variable still holds the old handle value after DeleteObject, so the call must notice
    // that the handle no longer names a brush and report failure.
    EXPECT_FALSE(FillRect(canvas.dc(), &r, blue));  // a deleted brush
}

TEST(Shapes, FillRectTakesSystemColourIndexes) {
    MemoryCanvas canvas(4, 4);
    const RECT r{0, 0, 4, 4};
    // A system colour travels in the brush parameter as its index plus one. The added one keeps
    // index 0 apart from a null handle. No brush object is created here, so there is nothing to
    // delete.
    ASSERT_TRUE(FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1))));
    EXPECT_EQ(canvas.count(GetSysColor(COLOR_3DFACE)), 16);
}

TEST(Shapes, EllipseIsSymmetricAndInsideItsBox) {
    // The boxes cover an even square, a wide box with odd sides (27 by 9), a small odd one at the
    // canvas origin, and one of only 2 by 1 pixels.
    const RECT boxes[] = {{2, 2, 22, 22}, {3, 5, 30, 14}, {0, 0, 7, 7}, {4, 4, 6, 5}};
    for (const RECT& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom);
        MemoryCanvas canvas(32, 32);
        Selected brush(canvas.dc(), CreateSolidBrush(kGreen));
        ASSERT_TRUE(Ellipse(canvas.dc(), box.left, box.top, box.right, box.bottom));
        // The bounds of the ink must equal the box, so the ellipse has to touch all four sides and
        // may not cross any of them.
        const RECT ink = win32::BoundsOfInk(canvas.canvas(), kWhite);
        EXPECT_EQ(ink.left, box.left);
        EXPECT_EQ(ink.top, box.top);
        EXPECT_EQ(ink.right, box.right);
        EXPECT_EQ(ink.bottom, box.bottom);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                // These are the mirrored coordinates inside the half-open box. For left 2 and
                // right 22, mx is 23 - x, which pairs column 2 with column 21.
                const int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
                // ASSERT leaves the test at the first uneven pixel, where EXPECT would report each
                // one of them.
                ASSERT_EQ(canvas.at(x, y), canvas.at(mx, y)) << x << "," << y;
                ASSERT_EQ(canvas.at(x, y), canvas.at(x, my)) << x << "," << y;
            }
        }
    }
}

TEST(Shapes, EllipseOutlineIsClosedAroundTheFill) {
    MemoryCanvas canvas(40, 40);
    Selected brush(canvas.dc(), CreateSolidBrush(kGreen));
    Ellipse(canvas.dc(), 5, 5, 35, 25);
    // Walking out from the centre along any row or column meets the outline first.
    for (int y = 6; y < 24; ++y) {
        // Each row between the topmost and the lowest outline row is walked to the left from the
        // middle column. The loop has no bound of its own: it stops at the first pixel that is not
        // green, and a gap in the outline would show up there as white.
        int x = 20;
        while (canvas.at(x, y) == kGreen) --x;
        EXPECT_EQ(canvas.at(x, y), kBlack) << y;
    }
    EXPECT_EQ(canvas.at(20, 15), kGreen);
    EXPECT_EQ(canvas.at(5, 5), kWhite);  // the corners of the box stay
}

TEST(Shapes, NullPenEllipseFillsOnlyWithTheBrush) {
    MemoryCanvas canvas(20, 20);
    Selected brush(canvas.dc(), CreateSolidBrush(kRed));
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Ellipse(canvas.dc(), 0, 0, 11, 11);
    EXPECT_EQ(canvas.count(kBlack), 0);
    const RECT ink = win32::BoundsOfInk(canvas.canvas(), kWhite);
    // The box is 11 wide, so the last filled column is 9 and the exclusive right bound is 10.
    EXPECT_EQ(ink.right, 10);  // one smaller, as with Rectangle
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
}

TEST(Shapes, PolygonFillsAndCloses) {
    MemoryCanvas canvas(12, 12);
    Selected brush(canvas.dc(), CreateSolidBrush(kBlue));
    // The last point differs from the first, so Polygon has to add the closing edge itself. Unlike
    // the corners of Rectangle, these vertices are drawn: the outline spans 1..8 (4 * 7 = 28
    // pixels) and encloses 6 * 6 = 36.
    const POINT square[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}};
    ASSERT_TRUE(Polygon(canvas.dc(), square, 4));
    EXPECT_EQ(canvas.count(kBlack), 28);  // the closed outline, end points included
    EXPECT_EQ(canvas.count(kBlue), 36);
    EXPECT_EQ(canvas.at(8, 8), kBlack);
}

TEST(Shapes, PolygonFillModes) {
    // A pentagram: its middle is outside with ALTERNATE and inside with WINDING.
    const POINT star[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    for (int mode : {ALTERNATE, WINDING}) {
        MemoryCanvas canvas(41, 41);
        Selected brush(canvas.dc(), CreateSolidBrush(kBlue));
        SetPolyFillMode(canvas.dc(), mode);
        Polygon(canvas.dc(), star, 5);
        EXPECT_EQ(canvas.at(20, 22), mode == WINDING ? kBlue : kWhite) << mode;
    }
}

TEST(Shapes, RoundRectStaysInsideItsBoxWithRoundCorners) {
    MemoryCanvas canvas(30, 30);
    Selected brush(canvas.dc(), CreateSolidBrush(kGreen));
    // The last two arguments are the full width and height of the corner ellipse, so each corner
    // is rounded with a radius of about 5 pixels. That leaves (2, 2) untouched, while the middle
    // of the top edge at (15, 2) is still on the outline.
    ASSERT_TRUE(RoundRect(canvas.dc(), 2, 2, 28, 20, 10, 10));
    const RECT ink = win32::BoundsOfInk(canvas.canvas(), kWhite);
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.right, 28);
    EXPECT_EQ(ink.bottom, 20);
    EXPECT_EQ(canvas.at(2, 2), kWhite);
    EXPECT_EQ(canvas.at(15, 2), kBlack);
    EXPECT_EQ(canvas.at(15, 10), kGreen);
}

TEST(Shapes, FrameInvertAndFocusRect) {
    MemoryCanvas canvas(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{1, 1, 9, 9};
    // FrameRect draws a border one pixel wide with the brush and leaves the inside alone. The 8 by
    // 8 box gives 4 * 7 = 28 pixels.
    FrameRect(canvas.dc(), &r, red);
    EXPECT_EQ(canvas.count(kRed), 28);
    EXPECT_EQ(canvas.at(4, 4), kWhite);
    DeleteObject(red);

    InvertRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.at(4, 4), kBlack);
    // The frame was red, so inverting each channel gives cyan, while the white inside turns black.
    EXPECT_EQ(canvas.at(1, 1), RGB(0, 255, 255));
    // Inverting again restores the picture before the focus rectangle is tried on it.
    InvertRect(canvas.dc(), &r);

    // The pixels are copied into a vector of their own, so later drawing cannot change them. The
    // focus rectangle is drawn by XOR: the first call must alter the picture and the second must
    // bring it back exactly.
    const std::vector<COLORREF> before = canvas.canvas().Pixels();
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.canvas().Pixels().size(), before.size());
    EXPECT_NE(canvas.canvas().Pixels(), before);
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.canvas().Pixels(), before);
}

TEST(Shapes, HatchBrushDrawsLinesOverTheBackgroundWhenOpaque) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        MemoryCanvas canvas(16, 16, kBlue);
        HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlack);
        SetBkMode(canvas.dc(), mode);
        SetBkColor(canvas.dc(), kWhite);
        const RECT r{0, 0, 16, 16};
        FillRect(canvas.dc(), &r, hatch);
        // The hatch pattern repeats every 8 pixels, so 16 pixels hold two lines each way. The four
        // crossings belong to two lines each and are subtracted once: 64 - 4 = 60.
        EXPECT_EQ(canvas.count(kBlack), 2 * (16 + 16) - 4);  // two lines each way
        // The gaps between the lines take the white background colour only in OPAQUE mode. In
        // TRANSPARENT mode the 256 - 60 = 196 other pixels stay blue.
        EXPECT_EQ(canvas.count(kBlue), mode == OPAQUE ? 0 : 256 - 60);
        DeleteObject(hatch);
    }
}

TEST(Shapes, PixelsSetAndGet) {
    MemoryCanvas canvas(4, 4);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 2, kRed), kRed);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 2), kRed);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kWhite);
    // Columns run from 0 to 3, so 4 is the first one outside. A miss is reported as CLR_INVALID by
    // SetPixel and GetPixel, and as FALSE by SetPixelV.
    EXPECT_EQ(SetPixel(canvas.dc(), 4, 0, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc(), -1, 0), CLR_INVALID);
    EXPECT_TRUE(SetPixelV(canvas.dc(), 0, 0, kBlue));
    EXPECT_FALSE(SetPixelV(canvas.dc(), 0, 9, kBlue));
}

TEST(Shapes, MonochromeBitmapsKeepOnlyBlackAndWhite) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    // SetPixel returns the colour that was really stored, not the one asked for: the light grey
    // becomes white and the dark red black.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(200, 200, 200)), kWhite);
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(100, 0, 0)), kBlack);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
    // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
    // selected into a device context.
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteDC(dc);
}

}  // namespace
