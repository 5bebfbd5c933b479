// The Manual Move page's cursor joystick against the simulated controller: an
// arrow held with the mouse or a key runs its axes (Continuous) or steps them
// (Steps), shows its pressed image and lets go on button up, on leaving the arrow
// and on key-up; the key table with and without AnyKey; the speed command's fields.
#include "velquin/support/JoystickFixture.h"
#include "velquin/support/OperationFixture.h"

#include "velquin/operation/manualmove/CursorJoystick.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace operation_test {
namespace {

class CursorJoystickTest : public JoystickFixture<OperationFixture> {
protected:
    POINT CentreOf(int id) const {
        RECT rect{};
        GetWindowRect(PageItem(id), &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The mouse on the page at a screen point, as the page receives it through the pictures.
    void Mouse(UINT message, POINT screen) {
        win32test::MoveCursor(screen);
        POINT client = screen;
        ScreenToClient(ManualMovePage.m_hWnd, &client);
        SendMessage(ManualMovePage.m_hWnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                    MAKELPARAM(client.x, client.y));
        win32test::Pump();
    }
    void Hold(int arrow) { Mouse(WM_LBUTTONDOWN, CentreOf(arrow)); }
    void LetGo(int arrow) { Mouse(WM_LBUTTONUP, CentreOf(arrow)); }
    void Key(UINT message, UINT vk) {
        PostMessage(PageItem(IDC_MM_ARROW_UP), message, vk, message == WM_KEYUP ? (3L << 30) : 1);
        win32test::Pump();
    }
    bool AnyPressed() const {
        return std::any_of(std::begin(kArrowImages), std::end(kArrowImages),
                           [&](const ArrowImageIds& images) { return Pressed(images.control); });
    }
    void SetSteps() { win32test::Click(PageItem(IDC_MM_STEPS)); }
};

// 0,1 mm/s with Gear 1 and Pitch 2 is 0.05 for the controller.
TEST_F(CursorJoystickTest, ContinuousRunsTheAxisWhileTheMouseHoldsTheArrow) {
    win32test::TypeText(PageItem(kJoystickEditIds[0]), "0,1");
    Hold(IDC_MM_ARROW_RIGHT);
    EXPECT_TRUE(Sent("!speed 0.05 0 0 0"));
    EXPECT_TRUE(Pressed(IDC_MM_ARROW_RIGHT));
    win32test::Advance(1000);
    EXPECT_FALSE(controller->Idle(0b0001));
    const double moved = controller->Position(0);
    EXPECT_GT(moved, 0.0);

    LetGo(IDC_MM_ARROW_RIGHT);
    EXPECT_TRUE(Sent("!speed 0 0 0 0"));
    EXPECT_FALSE(Pressed(IDC_MM_ARROW_RIGHT));
    EXPECT_TRUE(ShowsBitmap(PageItem(IDC_MM_ARROW_RIGHT), IDB_MM_RIGHT));
    win32test::Advance(1000);
    EXPECT_TRUE(controller->Idle(0b0001));
}

TEST_F(CursorJoystickTest, LeavingTheArrowLetsGo) {
    Hold(IDC_MM_ARROW_DOWN_LEFT);
    EXPECT_TRUE(Pressed(IDC_MM_ARROW_DOWN_LEFT));
    Mouse(WM_MOUSEMOVE, CentreOf(IDC_MM_ABSOLUTE));
    EXPECT_FALSE(Pressed(IDC_MM_ARROW_DOWN_LEFT));
    EXPECT_TRUE(Sent("!speed 0 0 0 0"));
}

// A step move runs to its end; letting go sends nothing.
TEST_F(CursorJoystickTest, StepsMovesOneStepPerPress) {
    SetSteps();
    win32test::TypeText(PageItem(kJoystickEditIds[1]), "2");
    Hold(IDC_MM_ARROW_UP);
    EXPECT_TRUE(Pressed(IDC_MM_ARROW_UP));
    LetGo(IDC_MM_ARROW_UP);
    const std::vector<std::string> log = controller->CommandLog();  // a copy: one vector for both ends
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("!speed"); }));
    win32test::Advance(10000);
    EXPECT_NEAR(controller->Position(1), 2.0, 1e-6);
    EXPECT_TRUE(controller->Idle(0b0010));
}

TEST_F(CursorJoystickTest, AnAxisWithoutJoystickDirectionGetsZero) {
    AxisSettingsTable[1].JoystickDir = 0;
    win32test::TypeText(PageItem(kJoystickEditIds[0]), "1");
    win32test::TypeText(PageItem(kJoystickEditIds[1]), "1");
    // Continuous offers no arrow of Y now; the diagonals neither.
    Hold(IDC_MM_ARROW_RIGHT);
    EXPECT_TRUE(Sent("!speed 0.5 0 0 0"));
    LetGo(IDC_MM_ARROW_RIGHT);
}

TEST_F(CursorJoystickTest, AShortIdentificationControllerStartsInSteps) {
    ReconnectTo(OfModel(""));
    SelectSlot(kManualMoveSlot);
    EXPECT_EQ(IsDlgButtonChecked(ManualMovePage.m_hWnd, IDC_MM_STEPS), static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(IsWindowEnabled(PageItem(IDC_MM_CONTINUOUS)));
}

struct KeyCase {
    const char* name;
    UINT vk;
    int anyKey;
    int arrow;  // 0: the key is not taken
};

class JoystickKeys : public CursorJoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JoystickKeys, HoldTheirArrowUntilKeyUp) {
    const KeyCase& c = GetParam();
    ManualMoveSettings.CurJoyKeys = 1;
    ManualMoveSettings.AnyKey = c.anyKey;
    Key(WM_KEYDOWN, c.vk);
    if (c.arrow == 0) {
        EXPECT_FALSE(AnyPressed());
        return;
    }
    EXPECT_TRUE(Pressed(c.arrow));
    Key(WM_KEYUP, c.vk);
    EXPECT_FALSE(AnyPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickKeys,
    ::testing::Values(KeyCase{"PageUp", 0x21, 0, IDC_MM_ARROW_Z_UP}, KeyCase{"PageDown", 0x22, 0, IDC_MM_ARROW_Z_DOWN},
                      KeyCase{"Left", 0x25, 0, IDC_MM_ARROW_LEFT}, KeyCase{"Pad4", 0x64, 0, IDC_MM_ARROW_LEFT},
                      KeyCase{"Up", 0x26, 0, IDC_MM_ARROW_UP}, KeyCase{"Pad8", 0x68, 0, IDC_MM_ARROW_UP},
                      KeyCase{"Right", 0x27, 0, IDC_MM_ARROW_RIGHT}, KeyCase{"Pad6", 0x66, 0, IDC_MM_ARROW_RIGHT},
                      KeyCase{"Down", 0x28, 0, IDC_MM_ARROW_DOWN}, KeyCase{"Pad2", 0x62, 0, IDC_MM_ARROW_DOWN},
                      KeyCase{"Pad1", 0x61, 0, IDC_MM_ARROW_DOWN_LEFT},
                      KeyCase{"Pad3", 0x63, 0, IDC_MM_ARROW_DOWN_RIGHT}, KeyCase{"Pad7", 0x67, 0, IDC_MM_ARROW_UP_LEFT},
                      KeyCase{"Pad9", 0x69, 0, IDC_MM_ARROW_UP_RIGHT}, KeyCase{"LetterWithoutAnyKey", 'Q', 0, 0},
                      KeyCase{"LetterAnyKeyDown", 'Q', -2, IDC_MM_ARROW_DOWN},
                      KeyCase{"LetterAnyKeyLeft", 'Q', -1, IDC_MM_ARROW_LEFT},
                      KeyCase{"LetterAnyKeyRight", 'Q', 1, IDC_MM_ARROW_RIGHT},
                      KeyCase{"LetterAnyKeyUp", 'Q', 2, IDC_MM_ARROW_UP}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(CursorJoystickTest, ASecondKeyPressesNothingAndItsKeyUpLetsTheFirstGo) {
    ManualMoveSettings.CurJoyKeys = 1;
    Key(WM_KEYDOWN, 0x27);
    Key(WM_KEYDOWN, 0x26);
    EXPECT_TRUE(Pressed(IDC_MM_ARROW_RIGHT));
    EXPECT_FALSE(Pressed(IDC_MM_ARROW_UP));
    Key(WM_KEYDOWN, 0x27);  // auto-repeat
    Key(WM_KEYUP, 0x26);
    EXPECT_FALSE(AnyPressed());
}

// With AnyKey 1 any letter held moves X forwards until it is let go.
TEST_F(CursorJoystickTest, AnyKeyMovesXWhileALetterIsHeld) {
    ManualMoveSettings.CurJoyKeys = 1;
    ManualMoveSettings.AnyKey = 1;
    win32test::TypeText(PageItem(kJoystickEditIds[0]), "2");
    Key(WM_KEYDOWN, 'Q');
    EXPECT_TRUE(Sent("!speed 1 0 0 0"));
    win32test::Advance(500);
    EXPECT_GT(controller->Position(0), 0.0);
    Key(WM_KEYUP, 'Q');
    EXPECT_TRUE(Sent("!speed 0 0 0 0"));
}

TEST(CursorJoystick, SpeedFields) {
    EXPECT_EQ(SpeedField(0.05), "0.05");
    EXPECT_EQ(SpeedField(12.0), "12");
    EXPECT_EQ(SpeedField(0.0), "0");
    EXPECT_EQ(SpeedField(-1.5), "-1.5");
    // A pitch of 0 gives an infinite speed: the axis is not driven.
    EXPECT_EQ(SpeedField(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(SpeedField(std::nan("")), "0");
    EXPECT_EQ(SpeedField(1e300).size(), 301u);
    EXPECT_EQ(SpeedCommand({1.0, 2.0, 3.0, 4.0}, 2, {true, false, true, true}), "!speed 1 0\r");
    EXPECT_EQ(SpeedCommand({1.0, 2.0, 3.0, 4.0}, 0, {true, true, true, true}), "");
    AxisSettings degrees{};
    degrees.Dimension = 3;
    degrees.Gear = 1.0;
    degrees.Pitch = 1.0;
    EXPECT_DOUBLE_EQ(JoystickSpeed(360.0, degrees), 1.0);
    degrees.Dimension = 9;
    EXPECT_DOUBLE_EQ(JoystickSpeed(7.0, degrees), 7.0);
}

}  // namespace
}  // namespace operation_test
