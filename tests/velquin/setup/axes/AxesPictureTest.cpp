// The Axes page drawn with the real fonts, kept as a PNG.
#include "AxesPageFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"

namespace setup_test {
namespace {

class AxesPicture : public PictureFixture<AxesPageFixture> {};

TEST_F(AxesPicture, TheYAxisPageIsKeptAsAPng) {
    AxisSettingsTable[1].MaxCurrent = 2.5;
    ShowAxis(1);
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("axes-page.png")));
    RECT velocity = InRender(Field(IDC_AXIS_VEL));
    InflateRect(&velocity, -2, -2);
    EXPECT_GT(win32::CountPixels(canvas, velocity, GetSysColor(COLOR_WINDOWTEXT)), 10) << "the velocity is drawn";
}

}  // namespace
}  // namespace setup_test
