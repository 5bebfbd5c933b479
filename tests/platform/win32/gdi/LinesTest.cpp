// Lines and polylines: Win32's pixel rules.

#include <gtest/gtest.h>

#include "GdiTestSupport.h"

namespace {

using namespace gditest;

// Draws lines and polylines on small memory canvases and checks which pixels change, by count, by
// single probes or as a text picture. The tests pin down how lines end and join, where wide and
// styled pens put their pixels, and how the mix mode combines pen and ground. A pen made for a
// test is held by a Selected guard declared after the canvas, so it is deselected and deleted
// while the DC still exists.
struct LineCase {
    const char* name;
    POINT from, to;
    int pixels;  // the end point is left out
};

TEST(Lines, LeaveOutTheEndPoint) {
    const LineCase cases[] = {
        {"horizontal", {1, 2}, {7, 2}, 6}, {"horizontal back", {7, 2}, {1, 2}, 6}, {"vertical", {3, 0}, {3, 8}, 8},
        {"diagonal", {0, 0}, {6, 6}, 6},   {"anti-diagonal", {6, 0}, {0, 6}, 6},   {"shallow", {0, 1}, {9, 4}, 9},
        {"a point", {4, 4}, {4, 4}, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(10, 10);
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
        // The count is the larger of the two distances, because a line takes one pixel per step
        // along its longer axis: (0, 1) to (9, 4) gives 9.
        EXPECT_EQ(canvas.count(kBlack), c.pixels) << canvas.picture();
        // A line from a point to itself draws nothing, so its start stays white and is not
        // checked.
        if (c.pixels > 0) {
            EXPECT_EQ(canvas.at(c.from.x, c.from.y), kBlack);
        }
        EXPECT_EQ(canvas.at(c.to.x, c.to.y), kWhite);
        POINT now{};
        // The current position moves to the end point even though that pixel is not drawn, so a
        // following LineTo starts there and fills it.
        GetCurrentPositionEx(canvas.dc(), &now);
        EXPECT_EQ(now.x, c.to.x);
        EXPECT_EQ(now.y, c.to.y);
    }
}

TEST(Lines, DiagonalTakesOnePixelPerStep) {
    MemoryCanvas canvas(6, 6);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 5, 5);
    EXPECT_EQ(canvas.picture(),
              "#.....\n"
              ".#....\n"
              "..#...\n"
              "...#..\n"
              "....#.\n"
              "......\n");
}

TEST(Lines, PolylineJoinsWithoutTheLastPoint) {
    MemoryCanvas canvas(8, 8);
    const POINT points[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}};
    ASSERT_TRUE(Polyline(canvas.dc(), points, 4));
    // Three segments of five pixels each: every corner is left out by the segment that ends there
    // and drawn by the one that starts there. The last point, (1, 6), starts nothing and stays
    // white.
    EXPECT_EQ(canvas.count(kBlack), 15);
    EXPECT_EQ(canvas.at(1, 6), kWhite);
    EXPECT_EQ(canvas.at(6, 6), kBlack);
    // A single point makes no segment, and the call reports failure.
    EXPECT_FALSE(Polyline(canvas.dc(), points, 1));
}

TEST(Lines, PolylineToMovesTheCurrentPosition) {
    MemoryCanvas canvas(8, 8);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    const POINT points[] = {{4, 0}, {4, 4}};
    // PolylineTo starts from the current position, so two points make two segments here, 4 + 4
    // pixels. Polyline would need (0, 0) as a point of its own.
    ASSERT_TRUE(PolylineTo(canvas.dc(), points, 2));
    EXPECT_EQ(canvas.count(kBlack), 8);
    POINT previous{};
    // MoveToEx hands back the position it replaces, which is the last point of the polyline.
    MoveToEx(canvas.dc(), 7, 7, &previous);
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 4);
}

TEST(Lines, PenWidthIsCentredOnTheLine) {
    // The first row is 10 minus half the width, rounded down, so an even width has its extra row
    // above the line: width 4 covers rows 8 to 11.
    const struct {
        int width;
        int firstRow, lastRow;
    } cases[] = {{1, 10, 10}, {2, 9, 10}, {3, 9, 11}, {4, 8, 11}, {5, 8, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        MemoryCanvas canvas(30, 21);
        Selected pen(canvas.dc(), CreatePen(PS_SOLID, c.width, kRed));
        MoveToEx(canvas.dc(), 5, 10, nullptr);
        LineTo(canvas.dc(), 25, 10);
        for (int y = 0; y < 21; ++y) {
            const bool inside = y >= c.firstRow && y <= c.lastRow;
            // Column 15 is the middle of the line from 5 to 25, so the shape of a wide pen's ends
            // cannot affect the result.
            EXPECT_EQ(canvas.at(15, y), inside ? kRed : kWhite) << "row " << y;
        }
    }
}

TEST(Lines, StyledPensDashAndFillGapsWhenOpaque) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(mode);
        MemoryCanvas canvas(40, 3);
        Selected pen(canvas.dc(), CreatePen(PS_DOT, 1, kBlack));
        SetBkMode(canvas.dc(), mode);
        SetBkColor(canvas.dc(), kGreen);
        MoveToEx(canvas.dc(), 0, 1, nullptr);
        LineTo(canvas.dc(), 36, 1);
        // Dots and gaps share the 36 pixels equally. In opaque mode the 18 gap pixels take the
        // background colour; in transparent mode they are left alone.
        EXPECT_EQ(canvas.count(kBlack), 18);
        EXPECT_EQ(canvas.count(kGreen), mode == OPAQUE ? 18 : 0);
    }
}

TEST(Lines, NullPenDrawsNothing) {
    MemoryCanvas canvas(8, 8);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // Drawing with the null pen still counts as success; only the pixels show that nothing was
    // drawn.
    EXPECT_TRUE(LineTo(canvas.dc(), 7, 7));
    EXPECT_EQ(canvas.ink(), 0);
}

TEST(Lines, XorTwiceRestoresAndNotInverts) {
    MemoryCanvas canvas(10, 3, RGB(10, 20, 30));
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(255, 0, 255)));
    SetROP2(canvas.dc(), R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(canvas.dc(), 0, 1, nullptr);
        LineTo(canvas.dc(), 10, 1);
        // The first pass flips red from 10 to 245 and blue from 30 to 225, while green stays 20
        // because the pen has none. The second pass flips them back.
        EXPECT_EQ(canvas.at(4, 1), pass == 0 ? RGB(10 ^ 255, 20, 30 ^ 255) : RGB(10, 20, 30));
    }
    // SetROP2 returns the mode it replaces. R2_NOT then ignores the pen and inverts all three
    // channels, so green changes too: 255 - 20 = 235.
    EXPECT_EQ(SetROP2(canvas.dc(), R2_NOT), R2_XORPEN);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 10, 1);
    EXPECT_EQ(canvas.at(4, 1), RGB(245, 235, 225));
}

TEST(Lines, WideXorPolylineTouchesEachPixelOnce) {
    MemoryCanvas canvas(20, 20, kBlack);
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 3, kWhite));
    // White XOR black is white, and a second XOR would turn the pixel black again, so a pixel
    // mixed twice shows as a hole in the line.
    SetROP2(canvas.dc(), R2_XORPEN);
    const POINT points[] = {{3, 3}, {15, 3}, {15, 15}};
    Polyline(canvas.dc(), points, 3);
    // The joint at (15, 3) is covered by both segments but inverted only once.
    EXPECT_EQ(canvas.at(15, 3), kWhite);
    EXPECT_EQ(canvas.at(9, 3), kWhite);
}

// A thin polyline that crosses itself and turns back: pixels it covers twice are
// mixed once, whatever the mix mode, and the rest of the canvas is untouched.
TEST(Lines, ThinPolylineMixesEachPixelOnce) {
    constexpr COLORREF kGround = RGB(10, 20, 30), kPen = RGB(200, 100, 0);
    // The expected colours follow from ground and pen: R2_MERGEPEN combines their bits with OR,
    // R2_NOT inverts the ground, and R2_NOTCOPYPEN writes the inverted pen, such as 255 - 200 = 55
    // for red.
    const struct {
        const char* name;
        int rop2;
        COLORREF mixed;
    } cases[] = {
        {"copy", R2_COPYPEN, kPen},          {"xor", R2_XORPEN, RGB(10 ^ 200, 20 ^ 100, 30)},
        {"not", R2_NOT, RGB(245, 235, 225)}, {"merge", R2_MERGEPEN, RGB(10 | 200, 20 | 100, 30)},
        {"white", R2_WHITE, kWhite},         {"not copy", R2_NOTCOPYPEN, RGB(55, 155, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(12, 12, kGround);
        Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, kPen));
        SetROP2(canvas.dc(), c.rop2);
        const POINT points[] = {{1, 5}, {10, 5}, {10, 1}, {5, 1}, {5, 10}, {5, 3}};
        ASSERT_TRUE(Polyline(canvas.dc(), points, 6));
        // (5, 5) is crossed, (5, 4) passed again on the way back.
        for (POINT p : {POINT{5, 5}, POINT{5, 4}, POINT{1, 5}, POINT{10, 3}, POINT{5, 10}}) {
            EXPECT_EQ(canvas.at(p.x, p.y), c.mixed) << p.x << "," << p.y;
        }
        // Pixels added by each segment: 9, 4 and 5 for the first three; 8 for the long vertical,
        // whose ninth is the crossing at (5, 5); and 1 for the way back, which adds just its start
        // at (5, 10).
        EXPECT_EQ(canvas.count(c.mixed), 9 + 4 + 5 + 8 + 1);
        EXPECT_EQ(canvas.count(kGround), 144 - (9 + 4 + 5 + 8 + 1));
    }
}

TEST(Lines, DcPenTakesTheDcColour) {
    MemoryCanvas canvas(8, 3);
    SelectObject(canvas.dc(), GetStockObject(DC_PEN));
    // The call returns the former colour, black on a new DC. The pen is already selected, so the
    // line shows that the colour is taken when drawing.
    EXPECT_EQ(SetDCPenColor(canvas.dc(), kBlue), kBlack);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 8, 1);
    EXPECT_EQ(canvas.count(kBlue), 8);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
}

}  // namespace
