// The DC wrappers: drawing reaches the window's canvas, and SelectObject hands back
// the object that was selected before.
#include <gtest/gtest.h>

#include "mfc/Afx.h"
#include "win32/TestDriver.h"

namespace {

class CDCTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Canvas", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr));
    }
    void TearDown() override {
        wnd.DestroyWindow();
        win32test::ResetThread();
    }
    CWnd wnd;
};

TEST_F(CDCTest, SolidAnd3dRectanglesLandOnTheirPixels) {
    CClientDC dc(&wnd);
    dc.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
    dc.FillSolidRect(CRect(12, 10, 2, 2), RGB(0, 0, 255));  // reversed corners are normalised
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(12, 10), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 255));

    dc.Draw3dRect(20, 20, 10, 8, RGB(255, 0, 0), RGB(0, 128, 0));
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 0, 0));      // top left
    EXPECT_EQ(dc.GetPixel(28, 20), RGB(255, 0, 0));      // top edge
    EXPECT_EQ(dc.GetPixel(29, 20), RGB(0, 128, 0));      // right edge
    EXPECT_EQ(dc.GetPixel(20, 27), RGB(0, 128, 0));      // bottom edge
    EXPECT_EQ(dc.GetPixel(24, 24), RGB(255, 255, 255));  // inside untouched
}

TEST_F(CDCTest, SelectObjectReturnsThePreviousObject) {
    CClientDC dc(&wnd);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* previous = dc.SelectObject(&red);
    ASSERT_NE(previous, nullptr);
    EXPECT_NE(previous->GetSafeHandle(), red.GetSafeHandle());
    dc.MoveTo(0, 30);
    dc.LineTo(10, 30);
    EXPECT_EQ(dc.GetPixel(5, 30), RGB(255, 0, 0));
    EXPECT_EQ(dc.SelectObject(previous)->GetSafeHandle(), red.GetSafeHandle());
}

}  // namespace
