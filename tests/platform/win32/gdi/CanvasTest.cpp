/*
 * Checks the pixel store by itself, without a DC or GDI handles. Each test builds its own canvas,
 * changes it through SetPixel, Fill or Resize, and reads it back with Pixel or with the free
 * helpers that count, bound and print pixels. Rectangles leave out their right and bottom edges
 * throughout, and coordinates beyond the canvas are tolerated rather than treated as errors.
 */
#include "win32/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win32::Canvas;

TEST(Canvas, WritesOutsideAreDroppedAndReadsOutsideAreInvalid) {
    Canvas canvas(4, 3, RGB(1, 2, 3));
    canvas.SetPixel(-1, 0, RGB(9, 9, 9));
    canvas.SetPixel(4, 0, RGB(9, 9, 9));
    canvas.SetPixel(0, 3, RGB(9, 9, 9));
    // Counting the whole canvas also catches a write that wraps round: in a row-by-row buffer of
    // width 4, (4, 0) would have the index of (0, 1).
    EXPECT_EQ(win32::CountPixels(canvas, RECT{0, 0, 4, 3}, RGB(1, 2, 3)), 12);
    EXPECT_EQ(canvas.Pixel(-1, 0), Canvas::kOutside);
    EXPECT_EQ(canvas.Pixel(0, 3), Canvas::kOutside);
}

TEST(Canvas, FillIsClippedAndExcludesRightAndBottom) {
    Canvas canvas(5, 5, RGB(255, 255, 255));
    canvas.Fill(RECT{-2, 3, 2, 10}, RGB(0, 0, 0));
    EXPECT_EQ(win32::CountPixels(canvas, RECT{0, 0, 5, 5}, RGB(0, 0, 0)), 4);  // x 0..1, y 3..4
    EXPECT_EQ(canvas.Pixel(2, 3), RGB(255, 255, 255));
}

TEST(Canvas, TakesPixelsRowByRowAndFillsAShortVectorWithWhite) {
    const Canvas whole(2, 2, std::vector<COLORREF>{RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)});
    EXPECT_EQ(whole.Pixel(1, 0), RGB(2, 0, 0));
    EXPECT_EQ(whole.Pixel(0, 1), RGB(3, 0, 0));
    const Canvas shorter(2, 2, std::vector<COLORREF>{RGB(1, 0, 0)});
    EXPECT_EQ(shorter.Pixels().size(), 4u);
    EXPECT_EQ(shorter.Pixel(0, 0), RGB(1, 0, 0));
    EXPECT_EQ(shorter.Pixel(1, 1), RGB(255, 255, 255));
}

TEST(Canvas, ResizeKeepsTheOverlap) {
    Canvas canvas(3, 3, RGB(0, 0, 0));
    canvas.SetPixel(2, 2, RGB(255, 0, 0));
    // Three columns and two rows survive; columns 3 and 4 are new and take the fill colour.
    canvas.Resize(5, 2, RGB(0, 0, 255));
    EXPECT_EQ(canvas.Width(), 5);
    EXPECT_EQ(canvas.Height(), 2);
    EXPECT_EQ(canvas.Pixel(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(4, 0), RGB(0, 0, 255));
    canvas.Resize(5, 3, RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(0, 0, 255));  // the cut row does not come back
}

TEST(Canvas, BoundsOfInkAndPicture) {
    Canvas canvas(6, 4, RGB(255, 255, 255));
    // With no ink the right edge is 0, so the box is empty.
    EXPECT_EQ(win32::BoundsOfInk(canvas, RGB(255, 255, 255)).right, 0);
    canvas.SetPixel(1, 2, RGB(0, 0, 0));
    canvas.SetPixel(4, 1, RGB(0, 255, 0));
    const RECT ink = win32::BoundsOfInk(canvas, RGB(255, 255, 255));
    EXPECT_EQ(ink.left, 1);
    EXPECT_EQ(ink.top, 1);
    // The inked columns are 1 and 4 and the rows 1 and 2; the exclusive edges are therefore 5 and
    // 3.
    EXPECT_EQ(ink.right, 5);
    EXPECT_EQ(ink.bottom, 3);
    // Only rows 1 and 2 are printed. A pixel that is neither background nor ink, here the green
    // one, shows as '?'.
    const auto rows = win32::Picture(canvas, RECT{0, 1, 6, 3}, RGB(255, 255, 255), RGB(0, 0, 0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "....?.");
    EXPECT_EQ(rows[1], ".#....");
    // The tolerance applies to each channel alone: differences of 2 and 2 pass although they add
    // up to 4, while a single 3 fails.
    EXPECT_TRUE(win32::SameColor(RGB(10, 20, 30), RGB(12, 18, 30), 2));
    EXPECT_FALSE(win32::SameColor(RGB(10, 20, 30), RGB(13, 20, 30), 2));
}

}  // namespace
