// Jogging X over several signal periods draws the encoder's Lissajous ring: with the
// band colours on, every point of a healthy encoder (70 % amplitude) lies between
// half and 0.85 of full scale and is green. The render is kept as a picture.
#include "EncoderFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/settings/AxisSettings.h"
#include "win32/Canvas.h"

namespace operation_test {
namespace {

class EncoderRingRenderTest : public EncoderFixture {};

TEST_F(EncoderRingRenderTest, JoggingXDrawsAGreenRing) {
    EncoderInfoSettings.OscColor = 1;
    EncoderInfoSettings.OscData = 0;
    // 37 % of a signal period between two reads, so that the points go round the ring.
    AxisSettingsTable[0].EncoderPeriod = 0.37;
    SelectSlot(kManualMoveSlot);
    SelectSlot(kEncoderScopeSlot);
    win32test::Click(Box(Ids(0).jogForwardBox));
    RunPollTimer(60);
    EXPECT_GT(EncoderScopePage.ChannelData(0).counter, 40u);
    win32test::Click(Box(Ids(0).jogStopBox));

    const win32::Canvas canvas = present::RenderWindow(EncoderScopePage.m_hWnd);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("encoder_ring.png")));
    RECT plot{}, page{};
    GetWindowRect(Box(Ids(0).plot), &plot);
    GetWindowRect(EncoderScopePage.m_hWnd, &page);
    OffsetRect(&plot, -page.left, -page.top);
    EXPECT_GT(win32::CountPixels(canvas, plot, RGB(10, 160, 10)), 100) << "green points";
    EXPECT_EQ(win32::CountPixels(canvas, plot, RGB(220, 160, 10)), 0) << "no orange point";
    EXPECT_EQ(win32::CountPixels(canvas, plot, RGB(240, 10, 10)), 0) << "no red point";
    AxisSettingsTable[0].EncoderPeriod = 0.5;
}

}  // namespace
}  // namespace operation_test
