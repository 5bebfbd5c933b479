// The ETS option page: the values of the shown position mode, the Use columns,
// the reset of every slot and what survives a restart.
#include "velquin/support/EtsPagesFixture.h"

namespace setup_test {
namespace {

class EtsOptionPageTest : public EtsPagesFixture {
protected:
    // Slots are counted from 0, so the same number serves as the first index into EtsOptionTable
    // and EtsSettings.Use.
    void ShowOptions(int slot) { SelectSlot(kFirstEtsOptionSlot + slot); }
    HWND Cell(int row, int axis) const { return Item(EtsOptionPage, kOptionRows[row].ids[axis]); }
};

TEST_F(EtsOptionPageTest, EachModeShowsItsOwnValuesAndLeavesTheOthers) {
    // The mode is set before the page is shown, because showing it fills the fields from the
    // settings. Modes 0, 1 and 2 are Variable, Smooth and Fast, with their values in Vel0, Vel1
    // and Vel2.
    EtsSettings.PosMode = 0;
    ShowOptions(2);
    ASSERT_TRUE(IsWindowVisible(EtsOptionPage.m_hWnd));
    if (!IsChecked(Cell(kOptionUse, 1))) Click(Cell(kOptionUse, 1));
    Type(Cell(kOptionVel, 1), "11.5");
    Type(Cell(kOptionCtrD, 1), "250.9");
    Click(Item(EtsOptionPage, IDC_OPTION_FAST));
    EXPECT_EQ(EtsSettings.PosMode, 2);
    // Changing the mode must store the fields under the old mode before the new mode's values fill
    // them; in the other order 11.5 would be lost or end up in Vel2.
    EXPECT_EQ(EtsOptionTable[2][1].Vel0, 11.5);
    EXPECT_EQ(EtsOptionTable[2][1].CtrD0, 250) << "truncated";
    EXPECT_EQ(TextOf(Cell(kOptionVel, 1)), "25.000");
    Type(Cell(kOptionVel, 1), "3");
    Click(Item(EtsOptionPage, IDC_OPTION_VARIABLE));
    EXPECT_EQ(TextOf(Cell(kOptionVel, 1)), "11.500");
    EXPECT_EQ(EtsOptionTable[2][1].Vel2, 3);
    EXPECT_EQ(EtsOptionTable[2][1].Vel1, 10) << "Smooth untouched";
}

TEST_F(EtsOptionPageTest, AColumnWithoutUseIsDisabledButStored) {
    ShowOptions(0);
    if (IsChecked(Cell(kOptionUse, 1))) Click(Cell(kOptionUse, 1));
    EXPECT_EQ(EtsSettings.Use[0][1], 0);
    EXPECT_FALSE(IsWindowEnabled(Cell(kOptionJoyVel, 1)));
    EXPECT_TRUE(IsWindowEnabled(Cell(kOptionUse, 1)));
    // The disabled field cannot be typed into, so its text is set directly and StoreControls is
    // called by hand to show that a column without Use is stored all the same.
    SetWindowText(Cell(kOptionJoyVel, 1), "12.25");
    EtsOptionPage.StoreControls();
    EXPECT_EQ(EtsOptionTable[0][1].JoyVel, 12.25);
    Click(Cell(kOptionUse, 1));
    EXPECT_TRUE(IsWindowEnabled(Cell(kOptionJoyVel, 1)));
}

TEST_F(EtsOptionPageTest, ResetCoversEverySlotAndAnUnknownModeShowsAsVariable) {
    // Every slot is spoiled although slot 0 alone is shown, so a reset confined to the visible
    // slot would fail.
    for (int slot = 0; slot < kEtsSlotCount; ++slot) {
        EtsOptionTable[slot][0].JoyVel = 99;
        EtsSettings.Use[slot][0] = 1;
    }
    EtsSettings.PosMode = 5;
    ShowOptions(0);
    // Showing the page repairs the setting itself, 5 becoming 0, and not just the radio button.
    EXPECT_EQ(EtsSettings.PosMode, 0);
    EXPECT_TRUE(IsChecked(Item(EtsOptionPage, IDC_OPTION_VARIABLE)));
    Click(Item(EtsOptionPage, IDC_OPTION_RESET));
    for (int slot = 0; slot < kEtsSlotCount; ++slot) {
        EXPECT_EQ(EtsOptionTable[slot][0].JoyVel, 25.0) << slot;
        EXPECT_EQ(EtsSettings.Use[slot][0], 0) << slot;
    }
}

TEST_F(EtsOptionPageTest, PositionModeAndEtsModeSurviveARestart) {
    ShowOptions(0);
    Click(Item(EtsOptionPage, IDC_OPTION_SMOOTH));
    EtsSettings.Mode = 3;
    Main().UpdateLanguage(0);  // as after a read: the I/O setup page, which edits the mode, shows it
    // Close ends the program and Start brings up a new one, so the two values below must come from
    // what was saved.
    Close();
    BeforeStart();
    Start();
    EXPECT_EQ(EtsSettings.PosMode, 1);
    EXPECT_EQ(EtsSettings.Mode, 3) << "until the controller's is read";
}

}  // namespace
}  // namespace setup_test
