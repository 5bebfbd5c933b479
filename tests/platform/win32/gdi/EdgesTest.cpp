// DrawEdge and DrawFrameControl in the classic colours.

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/SystemMetrics.h"

namespace {

using namespace gditest;

// An edge is two rings, each one pixel wide, with one colour for left and top and another for
// right and bottom. The samples are taken away from the corners, where two sides meet and either
// could win.
TEST(Edges, RaisedAndSunkenRings) {
    const struct {
        UINT edge;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
        {EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        MemoryCanvas canvas(10, 10, kBlue);
        RECT r{0, 0, 10, 10};
        // BF_MIDDLE fills the inside with the face colour, and BF_ADJUST moves the rectangle in by
        // both rings: left from 0 to 2, bottom from 10 to 8.
        ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, BF_RECT | BF_MIDDLE | BF_ADJUST));
        EXPECT_EQ(canvas.at(4, 0), GetSysColor(c.outerTopLeft));
        EXPECT_EQ(canvas.at(0, 4), GetSysColor(c.outerTopLeft));
        EXPECT_EQ(canvas.at(9, 4), GetSysColor(c.outerBottomRight));
        EXPECT_EQ(canvas.at(4, 9), GetSysColor(c.outerBottomRight));
        EXPECT_EQ(canvas.at(4, 1), GetSysColor(c.innerTopLeft));
        EXPECT_EQ(canvas.at(8, 4), GetSysColor(c.innerBottomRight));
        EXPECT_EQ(canvas.at(4, 4), GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(r.left, 2);
        EXPECT_EQ(r.bottom, 8);
    }
}

TEST(Edges, OnlyTheAskedSides) {
    MemoryCanvas canvas(10, 10, kBlue);
    RECT r{0, 0, 10, 10};
    // One side of a single ring is a line of 10 pixels, which leaves 90 of the 100 blue.
    DrawEdge(canvas.dc(), &r, BDR_RAISEDOUTER, BF_BOTTOM);
    EXPECT_EQ(canvas.at(4, 9), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.count(kBlue), 90);
}

TEST(Edges, FrameControls) {
    const struct {
        UINT state;
        bool checked;
    } cases[] = {{DFCS_BUTTONCHECK, false},
                 {DFCS_BUTTONCHECK | DFCS_CHECKED, true},
                 {DFCS_BUTTONRADIO, false},
                 {DFCS_BUTTONRADIO | DFCS_CHECKED, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        MemoryCanvas canvas(13, 13, kBlue);
        RECT r{0, 0, 13, 13};
        ASSERT_TRUE(DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, c.state));
        // The mark is drawn in the button text colour, so that colour may appear only in the
        // checked states.
        EXPECT_EQ(canvas.count(GetSysColor(COLOR_BTNTEXT)) > 0, c.checked);
        // A loose lower bound, so that the same check suits both the square box and the round
        // button.
        EXPECT_GT(canvas.count(GetSysColor(COLOR_WINDOW)), 20);
    }
    MemoryCanvas canvas(20, 10);
    RECT r{0, 0, 20, 10};
    // DFCS_ADJUSTRECT shrinks the rectangle to the inside of the button's border, 2 pixels in from
    // the left.
    DrawFrameControl(canvas.dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(canvas.at(10, 5), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(r.left, 2);
}

}  // namespace
