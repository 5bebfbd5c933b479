// The HDI Input Devices page in the program against a simulated controller: values
// typed, written, kept over a restart and read back; the mirrors; the gates of the
// short-identification controller; the HdiMode boxes.
#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"
#include "velquin/setup/shared/ControllerMenu.h"
#include "win32/Input.h"

namespace setup_test {
namespace {

// Works the page as a user would and compares three places: the settings tables, the simulated
// controller and the controls themselves. A test fills the settings first and then calls Show,
// which loads them into the controls. Typed text reaches the tables through a menu transfer or
// StoreControls, while the HdiMode boxes and the key mode list store at once. MenuCommand returns
// after the worker has finished, so the results can be checked straight away.
class HdiParametersPageTest : public SetupPageFixture {
protected:
    HWND Field(int id) const { return Item(HdiParametersPage, id); }
    void Show() { SelectSlot(kHdiParametersSlot); }
    // Empties the edit first, since typing would otherwise add to the text that is already there.
    void Retype(int id, const std::string& text) {
        SetWindowText(Field(id), "");
        Type(Field(id), text);
    }
    void MenuCommand(UINT command) {
        RECT rect{};
        GetWindowRect(Field(IDC_HDI_JOY_WINDOW), &rect);
        win32test::MoveCursor(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        // The answer is set up before the click, because the menu opens inside Pump and would
        // otherwise wait there for a choice.
        win32test::AnswerPopupMenu(command);
        PostMessage(Field(IDC_HDI_JOY_WINDOW), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
        PostMessage(Field(IDC_HDI_JOY_WINDOW), WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        win32test::Pump();
        AwaitWorker();
    }
};

TEST_F(HdiParametersPageTest, TypedValuesAreWrittenSurviveARestartAndReadBack) {
    // The joystick velocity edits need extended mode, so it is switched on before the page is
    // shown.
    AxisSettingsTable[0].ExtMode = 1;
    Show();
    // A decimal comma is accepted too: 12,5 is stored as 12.5.
    Retype(kHdiJoyVelEdits[1], "12,5");
    Retype(kHdiKeySpeed2Edits[2], "7.25");
    Retype(IDC_HDI_ZW_TRAVEL2, "0.05");
    Retype(IDC_HDI_JOY_WINDOW, "9");
    win32test::PickComboItem(Field(kHdiDirectionLists[3]), 3);
    MenuCommand(ID_MENU_SEND_CONTROLLER);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].JoyVel, 12.5);
    EXPECT_EQ(AxisSettingsTable[3].JoystickDir, -1);
    EXPECT_DOUBLE_EQ(controller->Number("keyspeed", 2, 1), 7.25);
    EXPECT_DOUBLE_EQ(controller->Number("zwtravel", 0, 1), 0.05);
    EXPECT_EQ(controller->Number("joywindow"), 9);
    for (const AxisSettings& r : AxisSettingsTable) EXPECT_EQ(r.JoyWindow, 9) << "the window goes into every record";

    Restart();
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].KeySpeed2, 7.25);
    // Zeroed after the restart, so the values found after the read must have come from the
    // controller and not from the saved settings.
    AxisSettingsTable[2].KeySpeed2 = 0;
    HdiSettings.ZwTravel[1] = 0;
    Show();
    MenuCommand(ID_MENU_READ_CONTROLLER);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].KeySpeed2, 7.25);
    EXPECT_DOUBLE_EQ(HdiSettings.ZwTravel[1], 0.05);
    EXPECT_EQ(TextOf(Field(kHdiKeySpeed2Edits[2])), "7.250");
    EXPECT_EQ(Selection(Field(kHdiDirectionLists[3])), 3);
}

TEST_F(HdiParametersPageTest, TravelEditsOneAndThreeAreMirroredAsTyped) {
    HdiSettings.ZwTravel[0] = 0.1;
    HdiSettings.ZwTravel[2] = 1.0;
    Show();
    EXPECT_EQ(TextOf(Field(IDC_HDI_ZW_MIRROR1)), "0.100");
    EXPECT_EQ(TextOf(Field(IDC_HDI_ZW_MIRROR3)), "1.000");
    Retype(IDC_HDI_ZW_TRAVEL1, "2,5");
    // The mirror copies the text and not the number, so the comma stays and no three decimals are
    // added.
    EXPECT_EQ(TextOf(Field(IDC_HDI_ZW_MIRROR1)), "2,5");
    Retype(IDC_HDI_ZW_MIRROR3, "4");
    EXPECT_EQ(TextOf(Field(IDC_HDI_ZW_TRAVEL3)), "4");
    Retype(IDC_HDI_ZW_TRAVEL2, "3");
    EXPECT_EQ(TextOf(Field(IDC_HDI_ZW_MIRROR1)), "2,5") << "the second travel has no mirror";
    EXPECT_EQ(TextOf(Field(IDC_HDI_ZW_MIRROR3)), "4");
    HdiParametersPage.StoreControls();
    EXPECT_DOUBLE_EQ(HdiSettings.ZwTravel[0], 2.5);
    EXPECT_DOUBLE_EQ(HdiSettings.ZwTravel[2], 4.0);
}

TEST_F(HdiParametersPageTest, TheShortIdentificationControllerStoresOnlyTheJoystickBasics) {
    ReconnectTo(OfModel(""));
    // Extended mode is on, so the velocity edits below are disabled by the controller type and not
    // for lack of it.
    AxisSettingsTable[0].ExtMode = 1;
    AxisSettingsTable[1].KeySpeed1 = 3.0;
    AxisSettingsTable[1].HwFactor = 2.0;
    AxisSettingsTable[0].HdiMode = 0;
    HdiSettings.ZwTravel[0] = 0.1;
    Show();
    for (int id : {kHdiJoyVelEdits[0], kHdiKeySpeed1Edits[1], kHdiHwFactorEdits[0], kHdiCurveLists[2],
                   IDC_HDI_HW_FILTER, IDC_HDI_ZW_TRAVEL1, IDC_HDI_ZW_AXIS, IDC_HDI_KEY_MODE})
        EXPECT_FALSE(IsWindowEnabled(Field(id))) << id;
    for (int id : {IDC_HDI_JOY_MODE, kHdiDirectionLists[1], IDC_HDI_JOY_WINDOW, IDC_HDI_JOY_CHANGE_AXIS})
        EXPECT_TRUE(IsWindowEnabled(Field(id))) << id;
    // Text and check are set directly, as a disabled control takes no input. StoreControls must
    // then skip these controls and leave the settings at their earlier values.
    SetWindowText(Field(kHdiKeySpeed1Edits[1]), "9");
    SetWindowText(Field(kHdiHwFactorEdits[1]), "9");
    SetWindowText(Field(IDC_HDI_ZW_TRAVEL1), "9");
    CheckDlgButton(HdiParametersPage.m_hWnd, IDC_HDI_HW_TOGGLE, BST_CHECKED);
    HdiParametersPage.StoreControls();
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].KeySpeed1, 3.0);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].HwFactor, 2.0);
    EXPECT_DOUBLE_EQ(HdiSettings.ZwTravel[0], 0.1);
    EXPECT_EQ(AxisSettingsTable[0].HdiMode, 0);
}

TEST_F(HdiParametersPageTest, UnknownValuesShowTheDefaultItemAndStoreIt) {
    AxisSettingsTable[2].JoystickDir = 3;
    HdiSettings.ZwAxis = 'Q';
    Show();
    EXPECT_EQ(Selection(Field(kHdiDirectionLists[2])), 2);
    EXPECT_EQ(Selection(Field(IDC_HDI_ZW_AXIS)), 2);
    // Storing changes an unknown value: 3 has no item, shows item 2 and comes back as 2, and 'Q'
    // becomes 'z'.
    HdiParametersPage.StoreControls();
    EXPECT_EQ(AxisSettingsTable[2].JoystickDir, 2);
    EXPECT_EQ(HdiSettings.ZwAxis, 'z');
}

TEST_F(HdiParametersPageTest, AModeWithoutItemIsKept) {
    for (AxisSettings& r : AxisSettingsTable) r.JoystickMode = 9;
    HdiSettings.KeyMode = 7;
    Show();
    EXPECT_EQ(Selection(Field(IDC_HDI_JOY_MODE)), CB_ERR);
    // Unlike the directions, a mode with no selected item is left as it was, here 9 and 7.
    HdiParametersPage.StoreControls();
    EXPECT_EQ(AxisSettingsTable[3].JoystickMode, 9);
    EXPECT_EQ(HdiSettings.KeyMode, 7);
}

TEST_F(HdiParametersPageTest, HdiModeBoxesChangeTheirBitAtOnce) {
    AxisSettingsTable[0].HdiMode = 0x10;
    HdiSettings.KeyMode = 1;
    Show();
    Click(Field(IDC_HDI_LED100));
    // 0x10 + 0x04 = 0x14, then 0x02 from the toggle box gives 0x16; the 0x10 set beforehand
    // survives both clicks.
    EXPECT_EQ(AxisSettingsTable[0].HdiMode, 0x14);
    Click(Field(IDC_HDI_KEY_TOGGLE));
    EXPECT_EQ(AxisSettingsTable[0].HdiMode, 0x16);
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_HDI_KEY_TOGGLE)));
    win32test::PickComboItem(Field(IDC_HDI_KEY_MODE), 0);
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_HDI_KEY_TOGGLE))) << "key mode 0 disables Toggle Mode at once";
    EXPECT_EQ(HdiSettings.KeyMode, 0);
}

}  // namespace
}  // namespace setup_test
