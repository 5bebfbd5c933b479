// The Info page's limit-switch markers: a switch-state message shows each enabled
// switch as active (bitmap 181, red) or inactive (184, green), and switches that are
// not used as unused (183, grey); the rendered page shows the colours.
#include "velquin/support/OperationFixture.h"
#include "velquin/page/TreeSlots.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/app/PageObjects.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"

namespace operation_test {
namespace {

// Sends switch states straight to the page and checks the markers, by their bitmaps and by
// counting pixels in a rendering. What a marker shows depends on the state bits, the switch
// settings of its axis and the number of axes. The fixture therefore fixes the axis count before
// connecting and enables the switches before the page is selected; the tests vary these from
// there.
constexpr int kActive = 181;
constexpr int kUnused = 183;
constexpr int kInactive = 184;

class InfoMarkersTest : public OperationFixture {
protected:
    explicit InfoMarkersTest(int axes = 4) : axes(axes) {}
    void SetUp() override {
        OperationFixture::SetUp();
        UseController(fenlo::sim::ConfigFromSpec({.axis_count = axes}));
        Connect();
        // Both switches count as used for each axis; a marker whose setting is 0 is grey, like Y's
        // end marker in the first test.
        for (AxisSettings& axis : AxisSettingsTable) axis.LimitSw0Active = axis.LimitSwEndActive = 1;
        SelectSlot(kInfoSlot);
    }
    void SendSwitchState(int bits) {
        InfoPage.PostMessage(UM_SWITCH_STATE, static_cast<WPARAM>(bits));
        // The message is posted, so the page has handled it only after this pump.
        win32test::Pump();
    }
    HWND Marker(int id) const { return PageControl(InfoPage, id); }

    const int axes;
};

class InfoMarkersTwoAxes : public InfoMarkersTest {
protected:
    InfoMarkersTwoAxes() : InfoMarkersTest(2) {}
};

TEST_F(InfoMarkersTest, ActiveSwitchesAreRedInactiveGreenUnusedGrey) {
    AxisSettingsTable[1].LimitSwEndActive = 0;  // Y's end switch is not used
    // Two bits are set, and both belong to X: its zero and end markers turn red.
    SendSwitchState(0x0101);
    for (int axis = 0; axis < 4; ++axis) {
        SCOPED_TRACE(axis);
        EXPECT_TRUE(ShowsBitmap(Marker(kInfoZeroSwitchMarkerIds[axis]), axis == 0 ? kActive : kInactive));
        const int end = axis == 0 ? kActive : axis == 1 ? kUnused : kInactive;
        EXPECT_TRUE(ShowsBitmap(Marker(kInfoEndSwitchMarkerIds[axis]), end));
    }
}

TEST_F(InfoMarkersTwoAxes, OnlyTheAAxisFollowsTheAxisCount) {
    InfoPage.ApplyLanguage();
    ASSERT_TRUE(ShowsBitmap(Marker(kInfoZeroSwitchMarkerIds[2]), kUnused));
    // The two ways of updating differ: ApplyLanguage greys Z on a two-axis controller, while the
    // switch message goes by Z's settings and turns it green.
    SendSwitchState(0);
    EXPECT_TRUE(ShowsBitmap(Marker(kInfoZeroSwitchMarkerIds[2]), kInactive)) << "Z by its switch settings";
    EXPECT_TRUE(ShowsBitmap(Marker(kInfoZeroSwitchMarkerIds[3]), kUnused)) << "A by the axis count";
    InfoPage.ApplyLanguage();
    EXPECT_TRUE(ShowsBitmap(Marker(kInfoZeroSwitchMarkerIds[2]), kUnused)) << "greyed again";
}

TEST_F(InfoMarkersTest, TheRenderedPageShowsRedAtTheXMarkersAndGreenAtTheOthers) {
    SendSwitchState(0x0101);
    const win32::Canvas canvas = present::RenderWindow(InfoPage.m_hWnd);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("info_page_switch_markers.png")));
    RECT page{};
    GetWindowRect(InfoPage.m_hWnd, &page);
    for (int axis = 0; axis < 4; ++axis)
        for (int id : {kInfoZeroSwitchMarkerIds[axis], kInfoEndSwitchMarkerIds[axis]}) {
            SCOPED_TRACE(id);
            RECT r{};
            GetWindowRect(Marker(id), &r);
            // Window rectangles are in screen coordinates, but the canvas starts at the page's
            // corner.
            OffsetRect(&r, -page.left, -page.top);
            const int red = win32::CountPixels(canvas, r, RGB(255, 0, 0));
            const int green = win32::CountPixels(canvas, r, RGB(0, 255, 0));
            // The limit of 20 pixels leaves room for a few stray ones; a marker must exceed it in
            // its own colour and stay within it in the other.
            EXPECT_EQ(red > 20, axis == 0);
            EXPECT_EQ(green > 20, axis != 0);
        }
}

}  // namespace
}  // namespace operation_test
