// The Manual Move page's "Edit Home" and "CAL / RM Sequence" dialogs, opened from
// their boxes as the user does: what they show of the settings, what OK stores and
// what Cancel leaves.
#include "velquin/support/OperationFixture.h"

#include "velquin/operation/manualmove/ManualMoveDialogIds.h"
#include "velquin/operation/manualmove/ManualMoveDialogs.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"

#include <functional>
#include <string>

namespace operation_test {
namespace {

// Drives the page's two modal dialogs through their own controls and compares texts, check marks
// and enabled states with ManualMoveSettings. Open hands an action to RunDialog and then clicks
// the page's box; the click brings up the dialog, and the action works inside it until it presses
// OK or Cancel. Settings the dialog should show must therefore be set before Open, and what it
// stored is checked after Open returns. The last case needs no window: it checks the number
// formatting alone.
class ManualMoveDialogs : public OperationFixture {
protected:
    // The boxes that open the dialogs sit on the Manual Move page, so each test starts with that
    // page selected. The base SetUp has to run first.
    void SetUp() override {
        OperationFixture::SetUp();
        SelectSlot(kManualMoveSlot);
        win32test::ResetModals();
    }
    // Opens the dialog from the page's box; action runs inside it. The box is
    // unchecked again afterwards.
    void Open(int box, const std::function<void(HWND)>& action) {
        // Shows that the click really opened a dialog. Without it, a box that opens nothing would
        // skip the expectations inside action, and the test would pass unnoticed.
        bool ran = false;
        // Set up before the click, because a modal dialog keeps the click from returning until it
        // is closed.
        win32test::RunDialog([&](HWND dialog) {
            ran = true;
            action(dialog);
        });
        win32test::Click(PageControl(ManualMovePage, box));
        EXPECT_TRUE(ran);
        EXPECT_EQ(IsDlgButtonChecked(ManualMovePage.m_hWnd, box), static_cast<UINT>(BST_UNCHECKED));
    }
    static std::string Text(HWND dialog, int id) { return win32test::Text(win32test::Control(dialog, id)); }
    static void Type(HWND dialog, int id, const std::string& text) {
        win32test::TypeText(win32test::Control(dialog, id), text);
    }
    static bool Checked(HWND dialog, int id) {
        return ::SendMessage(win32test::Control(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(win32test::Control(dialog, id)) != FALSE; }
    static void Press(HWND dialog, int id) { win32test::Click(win32test::Control(dialog, id)); }
};

TEST_F(ManualMoveDialogs, HomeShowsAndStoresAllFourAxesOnATwoAxisController) {
    // Z and A exist only in the settings here: their units are empty, yet their home positions are
    // still shown, typed and stored.
    UseController(fenlo::sim::ConfigFromSpec({.axis_count = 2}));
    Connect();
    SelectSlot(kManualMoveSlot);
    ManualMoveSettings.HomePos[0] = 1.5;
    ManualMoveSettings.HomePos[2] = -3.0;
    Open(IDC_MM_EDIT_HOME, [&](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_HOME_GROUP), "Home Position");
        EXPECT_EQ(Text(dialog, kHomeEditIds[0]), "1.5000");  // mm: the unit's four decimals
        EXPECT_EQ(Text(dialog, kHomeEditIds[2]), "-3.0000");
        EXPECT_EQ(Text(dialog, kHomeUnitIds[0]), "mm");
        EXPECT_EQ(Text(dialog, kHomeUnitIds[2]), "");
        EXPECT_EQ(Text(dialog, kHomeUnitIds[3]), "");
        EXPECT_EQ(::GetFocus(), win32test::Control(dialog, kHomeEditIds[0]));
        // A comma is taken as the decimal separator, so "2,25" is stored as 2.25.
        Type(dialog, kHomeEditIds[1], "2,25");
        Type(dialog, kHomeEditIds[3], "7");
        Press(dialog, IDOK);
    });
    // Axes 0 and 2 were not typed into: OK must leave 1.5 and -3.0 exactly as they were.
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 1.5);
    EXPECT_EQ(ManualMoveSettings.HomePos[1], 2.25);
    EXPECT_EQ(ManualMoveSettings.HomePos[2], -3.0);
    EXPECT_EQ(ManualMoveSettings.HomePos[3], 7.0);
}

TEST_F(ManualMoveDialogs, HomeCancelKeepsThePosition) {
    ManualMoveSettings.HomePos[0] = 4.0;
    Open(IDC_MM_EDIT_HOME, [&](HWND dialog) {
        Type(dialog, kHomeEditIds[0], "9");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(ManualMoveSettings.HomePos[0], 4.0);
}

TEST_F(ManualMoveDialogs, SequenceShowsTheDefaultStepsAndNumbers) {
    ManualMoveSettings.VCal[0] = 0.5;
    ManualMoveSettings.VCal[1] = 12.0;
    ManualMoveSettings.ACal[0] = 0.5;
    ManualMoveSettings.ACal[1] = 0.00125;
    Open(IDC_MM_CAL_RM_SEQUENCE, [&](HWND dialog) {
        // Both grids are indexed by axis, then by step. X belongs to step 1 and Y to step 2, so
        // [0][0] and [1][1] are checked and the other fourteen boxes of each grid must be clear.
        for (const auto* grid : {kCalStepBoxIds, kRmStepBoxIds})
            for (int axis = 0; axis < 4; ++axis)
                for (int step = 0; step < 4; ++step)
                    EXPECT_EQ(Checked(dialog, grid[axis][step]), (axis == 0 && step == 0) || (axis == 1 && step == 1))
                        << "axis " << axis << " step " << step;
        // The same 0.5 reads "0.5" as a velocity and "0.50" as an acceleration: the first has at
        // least one decimal, the second at least two.
        EXPECT_EQ(Text(dialog, kVCalEditIds[0]), "0.5");
        EXPECT_EQ(Text(dialog, kVCalEditIds[1]), "12.0");
        EXPECT_EQ(Text(dialog, kACalEditIds[0]), "0.50");
        EXPECT_EQ(Text(dialog, kACalEditIds[1]), "0.00125");
        EXPECT_EQ(Text(dialog, IDC_SEQ_VCAL_UNIT), "mm/s");
        EXPECT_EQ(Text(dialog, IDC_SEQ_CAL_GROUP), "Cal Sequence");
        EXPECT_TRUE(Checked(dialog, IDC_SEQ_USE_SPECIAL));
        EXPECT_TRUE(Enabled(dialog, kVCalEditIds[2]));
        Press(dialog, IDCANCEL);
    });
}

TEST_F(ManualMoveDialogs, SequenceOkStoresTheGridsAndTheSpecialValues) {
    Open(IDC_MM_CAL_RM_SEQUENCE, [&](HWND dialog) {
        Press(dialog, kCalStepBoxIds[2][0]);  // Z joins X in step 1
        Press(dialog, kCalStepBoxIds[0][3]);  // and X runs again in step 4
        Press(dialog, kRmStepBoxIds[1][1]);   // Y leaves RM step 2
        Type(dialog, kVCalEditIds[0], "3,5");
        // An emptied field does not stop OK; it is stored as 0.0.
        Type(dialog, kACalEditIds[3], "");
        Press(dialog, IDOK);
    });
    // Each step holds a mask of its axes, with bit 0 for X. Step 1 had X (0b0001) and gains Z
    // (0b0100), which gives 0b0101; step 2 keeps Y. RM step 2 loses its only axis and becomes 0.
    EXPECT_EQ(ManualMoveSettings.CalibStep[0], 0b0101);
    EXPECT_EQ(ManualMoveSettings.CalibStep[1], 0b0010);
    EXPECT_EQ(ManualMoveSettings.CalibStep[3], 0b0001);
    EXPECT_EQ(ManualMoveSettings.RmStep[1], 0);
    EXPECT_EQ(ManualMoveSettings.VCal[0], 3.5);
    EXPECT_EQ(ManualMoveSettings.ACal[3], 0.0);
}

TEST_F(ManualMoveDialogs, SequenceCancelStoresNothingButTheSpecialBox) {
    Open(IDC_MM_CAL_RM_SEQUENCE, [&](HWND dialog) {
        Press(dialog, kCalStepBoxIds[3][3]);
        Type(dialog, kVCalEditIds[0], "1");
        Press(dialog, IDC_SEQ_USE_SPECIAL);
        EXPECT_FALSE(Enabled(dialog, kVCalEditIds[0]));
        EXPECT_FALSE(Enabled(dialog, kACalEditIds[3]));
        Press(dialog, IDCANCEL);
    });
    // The special box keeps its new state although the dialog was cancelled. The grids and the
    // numbers are taken over by OK alone, so step 4 stays empty and the typed 1 is dropped for the
    // former 10.0.
    EXPECT_EQ(ManualMoveSettings.UseCalVelAccel, 0);
    EXPECT_EQ(ManualMoveSettings.CalibStep[3], 0);
    EXPECT_EQ(ManualMoveSettings.VCal[0], 10.0);
}

TEST_F(ManualMoveDialogs, ExtendedModeLocksTheSpecialValuesWhateverTheBoxSays) {
    // ExtMode of the first axis alone is enough to lock the fields of all four.
    AxisSettingsTable[0].ExtMode = 1;
    Open(IDC_MM_CAL_RM_SEQUENCE, [&](HWND dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_SEQ_USE_SPECIAL));
        EXPECT_EQ(Text(dialog, IDC_SEQ_USE_SPECIAL), "[Unavailable: ExtMode uses calvel,rmvel settings]");
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_FALSE(Enabled(dialog, kVCalEditIds[axis]));
            EXPECT_FALSE(Enabled(dialog, kACalEditIds[axis]));
        }
        Press(dialog, IDCANCEL);
    });
}

TEST(CalRmNumbers, KeepTheirMinimumDecimals) {
    // The minimum pads but does not cut: 20.0 gets one decimal and 2.0 gets two, while 0.125 and
    // 0.1234 keep all their digits.
    EXPECT_EQ(CalVelocityText(0.5), "0.5");
    EXPECT_EQ(CalVelocityText(0.125), "0.125");
    EXPECT_EQ(CalVelocityText(20.0), "20.0");
    EXPECT_EQ(CalAccelerationText(2.0), "2.00");
    EXPECT_EQ(CalAccelerationText(0.1234), "0.1234");
    EXPECT_EQ(CalAccelerationText(0.05), "0.05");
}

}  // namespace
}  // namespace operation_test
