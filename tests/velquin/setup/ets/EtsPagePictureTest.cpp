// The ETS page drawn with the real fonts and kept as a PNG; its switch pictures
// are the Limit switches page's.
#include "velquin/support/EtsPagesFixture.h"
#include "velquin/support/PictureFixture.h"

#include "present/Png.h"
#include "present/Renderer.h"
#include "TestImages.h"

namespace setup_test {
namespace {

class EtsPagePicture : public PictureFixture<EtsPagesFixture> {};

TEST_F(EtsPagePicture, APullDownCalibrationSwitchAndADisabledRangeSwitchAreKeptAsAPng) {
    EtsStageTable[0][0].Sw0Active = 1;
    EtsStageTable[0][0].Sw0Type = 0;
    EtsStageTable[0][0].Sw0Polarity = 1;
    EtsStageTable[0][0].SwEndActive = 0;
    ShowEts(0);
    ASSERT_EQ(Selection(Ctl(IDC_ETS_CAL_SWITCH)), 4);
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("ets-page.png")));
    // The pull-down resistor sits low in the picture, its orange inside its frame.
    EXPECT_EQ(PixelIn(canvas, Ctl(IDC_ETS_CAL_PICTURE), 13, 30), RGB(224, 128, 0));
    EXPECT_EQ(PixelIn(canvas, Ctl(IDC_ETS_CAL_PICTURE), 13, 8), RGB(255, 255, 255));
    // The disabled switch: a grey wire without a resistor.
    EXPECT_EQ(PixelIn(canvas, Ctl(IDC_ETS_RM_PICTURE), 15, 8), RGB(160, 160, 160));
    EXPECT_EQ(PixelIn(canvas, Ctl(IDC_ETS_RM_PICTURE), 13, 30), RGB(255, 255, 255));
}

}  // namespace
}  // namespace setup_test
