// The PC Function Keys page in the program: the selected key's record edited live,
// the values kept when the page is shown, the tree label following the key's name,
// the page list, the command file taken only when it opens, and the command list
// surviving a restart.
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/page/TreeSlots.h"
#include "win32/TestDriver.h"

#include <algorithm>

#include <fstream>
#include <string>

namespace setup_test {
namespace {

// The slot is the key's place in the page tree, whereas kKey6 is its index in FunctionKeyTable;
// the two numbers are not interchangeable.
constexpr int kKey6Slot = 47;  // "F-6"
constexpr int kKey6 = 6;

class FunctionKeysPageTest : public SetupPageFixture {
protected:
    // This is a reference into the live table, so a test can prepare the record before Show and
    // read afterwards what the page stored in it.
    FunctionKeySettings& Key6() const { return FunctionKeyTable[kKey6]; }
    HWND Field(int id) const { return Item(FunctionKeysPage, id); }
    void Show() { SelectSlot(kKey6Slot); }
    // Selecting another page is what hides this one, as a user would leave it.
    void Hide() { SelectSlot(23); }
    std::string TreeLabel(int slot) { return static_cast<const char*>(Main().m_PageTree.GetItemText(TreeItem(slot))); }
    void ChooseAction(int type) { Click(Field(kFunctionKeyTypeRadios[type])); }
};

TEST_F(FunctionKeysPageTest, TheSlotSelectsTheKeyAndItsCaption) {
    Show();
    EXPECT_EQ(ControllerState.SelectedFKey, kKey6);
    EXPECT_EQ(TextOf(Field(IDC_FK_CAPTION)), "Setup for key F-6");
}

TEST_F(FunctionKeysPageTest, StepsShowTheUnitsDecimalsAndSpeedsOneDecimal) {
    // The unit of the first axis is set before Show, since the step fields take their decimals and
    // unit label from it when they are filled.
    AxisSettingsTable[0].Dimension = 1;  // µm
    Key6().FKeyType = 3;
    Key6().KeyJSVec[0] = 2.5;
    Key6().Vel[1] = 12.25;
    Show();
    EXPECT_TRUE(IsChecked(Field(kFunctionKeyTypeRadios[3])));
    EXPECT_EQ(TextOf(Field(kFunctionKeyValueEdits[0])), FormatNumber(2.5, UnitDecimalsOf(1), UnitDecimalsOf(1)));
    EXPECT_EQ(TextOf(Field(kFunctionKeyUnitLabels[0])), UnitName(1));
    ChooseAction(1);
    EXPECT_EQ(Key6().FKeyType, 1);
    // 12.25 lies exactly halfway between two texts with one decimal, and the lower one is
    // expected.
    EXPECT_EQ(TextOf(Field(kFunctionKeyValueEdits[1])), "12.2");
    EXPECT_EQ(TextOf(Field(kFunctionKeyUnitLabels[1])), "mm/s");
    EXPECT_EQ(TextOf(Field(IDC_FK_VALUE_GROUP)), "Change speed to...");
    EXPECT_EQ(Key6().KeyJSVec[0], 2.5) << "the other action's values stay";
}

// A speed typed as letters is no speed of 0: the key keeps its value, leaving the
// field names it, and the key sets the speed it had.
TEST_F(FunctionKeysPageTest, ASpeedTypedAsLettersIsNamedAndTheKeyKeepsItsSpeed) {
    Key6().FKeyType = 1;
    // Four different speeds, so that a value taken from a neighbouring field would show.
    const double speeds[4] = {10, 12.5, 30, 40};
    std::copy(std::begin(speeds), std::end(speeds), Key6().Vel);
    Show();
    Type(Field(kFunctionKeyValueEdits[1]), "schnell");
    // The record keeps 12.5 while the letters are still in the field; the complaint waits until
    // the field is left.
    EXPECT_EQ(Key6().Vel[1], 12.5);
    // This call fetches and drops the messages so far, so that the next one returns just those
    // caused by leaving the field.
    NewMessages();
    SetFocus(Field(kFunctionKeyValueEdits[2]));
    win32test::Pump();
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "\"schnell\" in the field \"Change speed to Y\" is not a number.\n\nThe value was not taken and "
              "nothing was sent.");
    // The field goes back to the stored speed, so that it does not go on showing text the key does
    // not use.
    EXPECT_EQ(TextOf(Field(kFunctionKeyValueEdits[1])), "12.5");

    // The key is pressed on the manual move page, and the speed is then read from the controller:
    // the kept value must be the one sent, not merely the one displayed.
    SelectSlot(kManualMoveSlot);
    win32test::PressKey(MainWindow(), VK_F6);
    EXPECT_DOUBLE_EQ(controller->Number("vel", 1), 12.5);
}

TEST_F(FunctionKeysPageTest, ValuesSurviveShowingThePageAndTypingStoresThem) {
    Key6().FKeyType = 2;
    Key6().KeyJSVel[0] = 7.5;
    Key6().KeyJSVel[3] = 4.0;
    Show();
    // Hiding and showing again runs both the storing and the filling of the fields, and neither
    // may change the record.
    Hide();
    Show();
    EXPECT_EQ(Key6().KeyJSVel[0], 7.5);
    EXPECT_EQ(Key6().KeyJSVel[3], 4.0);
    // A decimal comma is taken as a point, so "3,5" is stored as 3.5.
    Type(Field(kFunctionKeyValueEdits[2]), "3,5");
    EXPECT_EQ(Key6().KeyJSVel[2], 3.5);
    Type(Field(kFunctionKeyValueEdits[2]), "");
    EXPECT_EQ(Key6().KeyJSVel[2], 3.5) << "an empty edit changes nothing";
}

// An action outside the known ones, here 9, is set to 0 in the record when the page is shown,
// which also disables the value fields.
TEST_F(FunctionKeysPageTest, AnUnknownActionBecomesNone) {
    Key6().FKeyType = 9;
    Show();
    EXPECT_EQ(Key6().FKeyType, 0);
    EXPECT_TRUE(IsChecked(Field(kFunctionKeyTypeRadios[0])));
    EXPECT_FALSE(IsWindowEnabled(Field(kFunctionKeyValueEdits[0])));
}

TEST_F(FunctionKeysPageTest, TheKeysNameRelabelsItsTreeEntryAsItIsTyped) {
    Show();
    Click(Field(IDC_FK_USE_NAME));
    EXPECT_EQ(Key6().ShowFKeyName, 1);
    // The second name is typed without leaving the page, so the label has to follow the edit
    // itself. Once the name is switched off, the label returns to "F-6".
    Type(Field(IDC_FK_NAME), "Slow");
    EXPECT_STREQ(Key6().FKeyName, "Slow");
    EXPECT_EQ(TreeLabel(kKey6Slot), "Slow");
    Type(Field(IDC_FK_NAME), "Slower");
    EXPECT_EQ(TreeLabel(kKey6Slot), "Slower");
    Click(Field(IDC_FK_USE_NAME));
    EXPECT_EQ(TreeLabel(kKey6Slot), "F-6");
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_FK_NAME)));
}

TEST_F(FunctionKeysPageTest, ThePageListNamesTheTreesSlotsAndStoresTheChoice) {
    Key6().FKeyType = 6;
    // 99 lies beyond the list's last index, 61, and showing the page must bring it back to 0.
    Key6().DialogCall = 99;
    Show();
    const auto items = win32test::ComboItems(Field(IDC_FK_JUMP_LIST));
    // One entry per tree slot, 0 to 61, so an index in the list is also the slot to jump to.
    // Comparing the last entry shows that none was skipped on the way.
    ASSERT_EQ(items.size(), 62u);
    EXPECT_EQ(items[61], TreeLabel(61));
    EXPECT_EQ(Key6().DialogCall, 0) << "repaired";
    win32test::PickComboItem(Field(IDC_FK_JUMP_LIST), 61);
    win32test::Pump();
    EXPECT_EQ(Key6().DialogCall, 61);
}

TEST_F(FunctionKeysPageTest, TheCommandListKeepsNoQuestionMarkAndSurvivesARestart) {
    Key6().FKeyType = 4;
    Show();
    // The typed text goes through the command list's filter: "!ac?cel 1" loses its question mark,
    // and both the record and the field must show the result.
    Type(Field(IDC_FK_COMMANDS), "!vel 5\r\n!ac?cel 1");
    EXPECT_STREQ(Key6().FKeyCommands, "!vel 5\r\n!accel 1");
    EXPECT_EQ(TextOf(Field(IDC_FK_COMMANDS)), "!vel 5\r\n!accel 1");
    Restart();
    // The record is checked before the page is shown again, so the text must come from the saved
    // settings and not from the field.
    EXPECT_STREQ(FunctionKeyTable[kKey6].FKeyCommands, "!vel 5\r\n!accel 1");
    Show();
    EXPECT_EQ(TextOf(Field(IDC_FK_COMMANDS)), "!vel 5\r\n!accel 1");
}

TEST_F(FunctionKeysPageTest, ACommandFileIsTakenOnlyWhenItOpens) {
    Key6().FKeyType = 5;
    Show();
    // Both names are given without an extension and the page adds ".fcl"; the first file exists
    // and the second does not.
    const std::string present = (WorkDir() / "moves").string();
    std::ofstream(present + ".fcl") << "!moa 1\n";
    win32test::AnswerFileDialog(present);
    Click(Field(IDC_FK_OPEN));
    EXPECT_EQ(std::string(Key6().FKeyFileName), present + ".fcl");
    EXPECT_EQ(TextOf(Field(IDC_FK_FILE_PATH)), present + ".fcl");
    win32test::AnswerFileDialog((WorkDir() / "missing").string());
    Click(Field(IDC_FK_OPEN));
    // A failed choice clears the path chosen before, so the key is not left with a file the user
    // has just tried to replace.
    EXPECT_STREQ(Key6().FKeyFileName, "");
    const auto dialogs = win32test::FileDialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs[0].request.title, "Open Command List: ");
}

// A command file far larger than any is refused when it is chosen, with its reason,
// as the other files too large for their kind are.
TEST_F(FunctionKeysPageTest, ACommandFileFarTooLargeIsRefusedWhenChosen) {
    Show();
    Click(Field(kFunctionKeyTypeRadios[5]));  // "Execute command file"
    const std::string huge = (WorkDir() / "huge.fcl").string();
    // The first line is a proper command and 100 x 1048576 line ends follow, so the size is what
    // the file is refused for.
    std::ofstream(huge) << "!moa 1\n" << std::string(100 << 20, '\n');
    win32test::AnswerFileDialog(huge);
    win32test::AnswerMessageBox(IDOK);
    Click(Field(IDC_FK_OPEN));
    EXPECT_STREQ(Key6().FKeyFileName, "");
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text,
              huge + "\n\nThe file is larger than 1 MB, far too large for a command file: it was not taken.");
    EXPECT_EQ(boxes[0].request.caption, "ERROR");
}

}  // namespace
}  // namespace setup_test

// Disconnected: the page list is not rebuilt.
namespace setup_test {
namespace {

// The plain fixture is used here because SetupPageFixture works with a controller, and the page
// list is filled when one is connected.
class FunctionKeysOffline : public VelquinFixture {};

TEST_F(FunctionKeysOffline, ThePageListStaysEmptyWithoutAController) {
    SelectSlot(kKey6Slot);
    EXPECT_TRUE(win32test::ComboItems(PageControl(FunctionKeysPage, IDC_FK_JUMP_LIST)).empty());
}

}  // namespace
}  // namespace setup_test
