/*
 * Checks how static controls keep an image or a text and when they report a click. Messages and
 * mouse input go to the controls, and the results are read back from the control itself or from
 * the WM_COMMAND events recorded on the way. Each test makes its own controls.
 */
#include "ControlTestParent.h"

namespace controls_test {
namespace {

using StaticTest = ControlTest;

TEST_F(StaticTest, SetImageAnswersThePreviousImage) {
    HWND picture = Create(WC_STATIC, SS_BITMAP, 1072);
    // Made-up numbers suffice as handles, since the test only compares what comes back.
    auto lamp_off = reinterpret_cast<HANDLE>(0x195);
    auto lamp_on = reinterpret_cast<HANDLE>(0x196);
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(lamp_off)), 0);
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(lamp_on)),
              reinterpret_cast<LRESULT>(lamp_off));
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(lamp_on));
}

TEST_F(StaticTest, ClickNotifiesOnlyWithNotifyStyle) {
    HWND quiet = Create(WC_STATIC, SS_LEFT, 1);
    HWND lamp = Create(WC_STATIC, SS_BITMAP | SS_NOTIFY, 1072);
    win32test::Click(quiet);
    win32test::Click(lamp);
    auto commands = EventsOf(WM_COMMAND);
    // Two clicks, one event: the id 1072 shows that it came from the SS_NOTIFY control.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 1072);
    EXPECT_EQ(commands[0].code, STN_CLICKED);
}

TEST_F(StaticTest, TextIsTheWindowText) {
    HWND label = Create(WC_STATIC, SS_RIGHT, 1, 100, 20, "Axis 1");
    EXPECT_EQ(win32test::Text(label), "Axis 1");
    SetWindowText(label, "Axis 2");
    EXPECT_EQ(win32test::Text(label), "Axis 2");
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
}  // namespace controls_test
