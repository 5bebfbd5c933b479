// Velquin's main window drawn as the user sees it, with the Connect page and with the
// Manual Move page: the pictures show the connection lamp, which boxes are ticked and
// which controls are disabled, as the windows' state says. The renders are kept as
// PNG files for a person to look at.

#include "velquin/page/TreeSlots.h"
#include "MainWindowLamp.h"
#include "RenderedVelquin.h"

#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/app/PageTreeLayout.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

COLORREF ButtonInk() { return GetSysColor(COLOR_BTNTEXT); }

using MainWindowPicture = RenderedVelquin;

TEST_F(MainWindowPicture, TheConnectPageShowsTheConnectionInLampAndButtons) {
    struct Box {
        const char* name;
        int id;
        bool enabledBefore;  // not connected
        bool enabledAfter;   // connected
    };
    const Box boxes[] = {
        {"Connect", IDC_CONNECT_BOX, true, false},
        {"Baud Auto Detect", IDC_BAUD_SEARCH_BOX, true, false},
        {"Disconnect", IDC_DISCONNECT_BOX, false, true},
    };
    struct Lamp {
        const char* name;
        HWND control;
        int minPixels;  // of its colour: the main window's lamp is 11 x 11, the page's 17 x 17
    };
    const Lamp lamps[] = {
        {"main window's lamp", Control(IDC_LAMP), 20},
        {"Connect page's lamp", PageControl(ConnectPage, IDC_CONNECT_LAMP), 120},
    };
    auto expectPicture = [&](const win32::Canvas& canvas, bool connected) {
        const COLORREF shown = connected ? kLampConnected : kLampNotConnected;
        const COLORREF other = connected ? kLampNotConnected : kLampConnected;
        for (const Lamp& lamp : lamps) {
            SCOPED_TRACE(lamp.name);
            const RECT area = InRender(lamp.control);
            EXPECT_GT(win32::CountPixels(canvas, area, shown), lamp.minPixels) << "the lamp's colour";
            EXPECT_EQ(win32::CountPixels(canvas, area, other), 0) << "the other state's colour";
        }
        // Beside the Connect page the position panel is greyed.
        EXPECT_TRUE(ShowsTextEnabled(canvas, InRender(Control(IDC_STATUS)), ButtonInk(), false));
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.name);
            const bool enabled = connected ? box.enabledAfter : box.enabledBefore;
            HWND control = PageControl(ConnectPage, box.id);
            EXPECT_EQ(IsWindowEnabled(control) != FALSE, enabled);
            EXPECT_TRUE(ShowsTextEnabled(canvas, InRender(control), ButtonInk(), enabled));
        }
    };

    ASSERT_EQ(ShownPage(), &ConnectPage);
    const win32::Canvas notConnected = Render();
    Keep(notConnected, "velquin_connect_page_not_connected.png");
    expectPicture(notConnected, false);

    ClickConnect();
    ASSERT_EQ(ControllerState.Connected, 1);
    SelectSlot(kConnectSlot);  // a connection shows the Manual Move page
    ASSERT_EQ(ShownPage(), &ConnectPage);
    const win32::Canvas connected = Render();
    Keep(connected, "velquin_connect_page_connected.png");
    expectPicture(connected, true);
}

TEST_F(MainWindowPicture, TheConnectPagesOptionBoxesShowTheirTicks) {
    const int options[] = {IDC_READ_SETUP_RADIO, IDC_SEND_SETUP_RADIO, IDC_AUTO_CONNECT_BOX, IDC_PROTOCOL_BOX,
                           IDC_SCAN_ETS_BOX};
    auto expectTicksAsChecked = [&] {
        const win32::Canvas canvas = Render();
        for (int id : options) {
            SCOPED_TRACE(id);
            HWND box = PageControl(ConnectPage, id);
            EXPECT_EQ(ShowsCheckMark(canvas, InRender(box)), SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
        }
    };
    ASSERT_EQ(ShownPage(), &ConnectPage);
    expectTicksAsChecked();
    // The user ticks the other setup radio and "Auto Connect": the picture follows.
    HWND autoConnect = PageControl(ConnectPage, IDC_AUTO_CONNECT_BOX);
    const bool before = ShowsCheckMark(Render(), InRender(autoConnect));
    win32test::Click(autoConnect);
    win32test::Click(PageControl(ConnectPage, IDC_SEND_SETUP_RADIO));
    win32test::Pump();
    EXPECT_NE(ShowsCheckMark(Render(), InRender(autoConnect)), before);
    expectTicksAsChecked();
}

TEST_F(MainWindowPicture, TheManualMovePageShowsTickedAxesAndDisablesTheValuesOfUntickedOnes) {
    ClickConnect();
    ASSERT_EQ(ShownPage(), &ManualMovePage);
    auto expectAxes = [&](const win32::Canvas& canvas) {
        for (int axis = 0; axis < 4; ++axis) {
            SCOPED_TRACE(axis);
            HWND box = PageControl(ManualMovePage, kAxisCheckIds[axis]);
            HWND value = PageControl(ManualMovePage, kJoystickEditIds[axis]);
            EXPECT_EQ(ShowsCheckMark(canvas, InRender(box)), SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
            EXPECT_TRUE(ShowsTextEnabled(canvas, InRender(value), GetSysColor(COLOR_WINDOWTEXT),
                                         IsWindowEnabled(value) != FALSE));
        }
    };
    const win32::Canvas shown = Render();
    Keep(shown, "velquin_manual_move_page.png");
    expectAxes(shown);
    // The page wants the position panel: the status field is enabled beside it.
    EXPECT_TRUE(ShowsTextEnabled(shown, InRender(Control(IDC_STATUS)), ButtonInk(), true));

    HWND xBox = PageControl(ManualMovePage, kAxisCheckIds[0]);
    HWND xValue = PageControl(ManualMovePage, kJoystickEditIds[0]);
    ASSERT_EQ(SendMessage(xBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(IsWindowEnabled(xValue));

    win32test::Click(xBox);  // the user unticks X
    win32test::Pump();
    const win32::Canvas unticked = Render();
    Keep(unticked, "velquin_manual_move_page_x_unticked.png");
    EXPECT_FALSE(ShowsCheckMark(unticked, InRender(xBox)));
    EXPECT_TRUE(ShowsTextEnabled(unticked, InRender(xValue), GetSysColor(COLOR_WINDOWTEXT), false));
    expectAxes(unticked);

    win32test::Click(xBox);
    win32test::Pump();
    const win32::Canvas ticked = Render();
    EXPECT_TRUE(ShowsCheckMark(ticked, InRender(xBox)));
    EXPECT_TRUE(ShowsTextEnabled(ticked, InRender(xValue), GetSysColor(COLOR_WINDOWTEXT), true));
}

// The Info page's "?" beside the hardware code is a raised button with its mark in
// the middle; the Connect page shows the program's logo, not an empty frame.
TEST_F(MainWindowPicture, TheInfoPagesQuestionButtonAndTheLogoAreDrawn) {
    const RECT logo = InRender(PageControl(ConnectPage, IDC_CONNECT_LOGO));
    const win32::Canvas connect = Render();
    const int logoBlue = win32::CountPixels(connect, logo, RGB(0, 0, 255));
    EXPECT_GT(logoBlue, 1500) << "the symbol, the name and the rule";
    EXPECT_LT(logoBlue, (logo.right - logo.left) * (logo.bottom - logo.top) / 3);

    ClickConnect();
    SelectSlot(kInfoSlot);
    ASSERT_EQ(ShownPage(), &InfoPage);
    const win32::Canvas info = Render();
    Keep(info, "velquin_info_page.png");
    const RECT button = InRender(PageControl(InfoPage, IDC_INFO_HARDWARE_CODE_BUTTON));
    ASSERT_GT(button.right - button.left, 12);
    ASSERT_GT(button.bottom - button.top, 12);
    const RECT middle{button.left + 3, button.top + 3, button.right - 3, button.bottom - 3};
    EXPECT_GT(win32::CountPixels(info, middle, ButtonInk()), 6) << "no \"?\" in the button";
    EXPECT_EQ(info.Pixel(button.left + 1, button.top + 4), GetSysColor(COLOR_3DHIGHLIGHT)) << "not raised";
}

}  // namespace
}  // namespace velquin_present
