// The Limit switches page: switch lists and pictures, offsets, the relieve velocity
// with both firmware branches, gates, the swap, the Soft limits dialog's openers,
// the jump back and the captions; a PNG of the page.
#include "LimitSwitchFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/resources/SwitchBitmaps.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

namespace setup_test {
namespace {

using LimitSwitchPageTest = LimitSwitchFixture;

// The record 1/0/1 (active, type, polarity) is list item 4, and an inactive one is item 0 with the
// "disabled" picture. A pick changes the picture at once, but the record only when the page is
// left.
TEST_F(LimitSwitchPageTest, ASwitchRecordSelectsItsItemAndPicture) {
    AxisSettings& y = AxisSettingsTable[1];
    y.LimitSw0Active = 1;
    y.LimitSw0Type = 0;
    y.LimitSw0Polarity = 1;
    y.LimitSwEndActive = 0;
    ShowAxis(1);
    EXPECT_EQ(Selection(Field(IDC_LS_CAL_SWITCH)), 4);
    EXPECT_TRUE(ShowsBitmap(Field(IDC_LS_CAL_PICTURE), 175));
    EXPECT_EQ(Selection(Field(IDC_LS_RM_SWITCH)), 0);
    EXPECT_TRUE(ShowsBitmap(Field(IDC_LS_RM_PICTURE), kSwitchDisabledBitmap));

    win32test::PickComboItem(Field(IDC_LS_CAL_SWITCH), 0);
    win32test::Pump();
    EXPECT_TRUE(ShowsBitmap(Field(IDC_LS_CAL_PICTURE), kSwitchDisabledBitmap));
    SelectSlot(kFirstLimitSwitchSlot);  // stores Y
    // Disabled clears only the active flag. Type and polarity keep 0 and 1, so the record still
    // tells which switch was set.
    EXPECT_EQ(y.LimitSw0Active, 0);
    EXPECT_EQ(y.LimitSw0Type, 0);
    EXPECT_EQ(y.LimitSw0Polarity, 1);
}

// Type 5 belongs to no list item, so the list must show no selection and the picture control no
// bitmap, and storing must not invent a switch.
TEST_F(LimitSwitchPageTest, AnInvalidSwitchRecordNeitherShowsNorTakesAnotherAxisSwitch) {
    AxisSettingsTable[0].LimitSw0Active = 1;
    AxisSettingsTable[0].LimitSw0Type = 1;
    AxisSettingsTable[0].LimitSw0Polarity = 1;
    AxisSettings& z = AxisSettingsTable[2];
    z.LimitSw0Active = 1;
    z.LimitSw0Type = 5;
    z.LimitSw0Polarity = 0;
    // X is shown first to leave a valid switch, 1/1/1, in the shared controls. If the page kept
    // that selection for Z, the checks below would find X's item, and storing would write type 1
    // and polarity 1 into Z.
    ShowAxis(0);
    ShowAxis(2);
    EXPECT_EQ(Selection(Field(IDC_LS_CAL_SWITCH)), CB_ERR);
    EXPECT_EQ(SendMessage(Field(IDC_LS_CAL_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    SelectSlot(kFirstLimitSwitchSlot);
    EXPECT_EQ(z.LimitSw0Type, 5) << "storing leaves the fields alone";
    EXPECT_EQ(z.LimitSw0Polarity, 0);
}

// The decimals of the offset depend on unit and size: 0.00005 mm needs six, 0.005 mm four, degrees
// show two and microsteps none. A negative offset gets six like the tiniest ones. The relieve
// velocity is CalBSpeed times a factor, which for pitch 1 and gear 1 is 0.01, or 3.6 in degrees:
// 50 gives 0.5 or 180.
TEST_F(LimitSwitchPageTest, OffsetsAndRelieveVelocityAreShownByTheirSize) {
    const struct {
        const char* what;
        int dimension;
        double calibOffset;
        double calBSpeed;
        const char* offset;
        const char* relieve;
    } cases[] = {
        {"mm, tiny offset", 2, 0.00005, 50, "0.000050", "0.5"},
        {"mm, small offset", 2, 0.005, 50, "0.0050", "0.5"},
        {"mm, negative offset", 2, -2.5, 50, "-2.500000", "0.5"},
        {"mm, zero", 2, 0, 50, "0.0000", "0.5"},
        {"degrees", 3, 1, 50, "1.00", "180"},
        {"microsteps", 0, 3, 50, "3", "0.5"},
    };
    AxisSettings& x = AxisSettingsTable[0];
    x.Pitch = 1;
    x.Gear = 1;
    ShowAxis(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        x.Dimension = c.dimension;
        x.CalibOffset = c.calibOffset;
        x.CalBSpeed = c.calBSpeed;
        // Redraws the page from the changed record. Leaving the axis and coming back would first
        // store the old texts over the new values.
        Refresh();
        EXPECT_EQ(Shown(IDC_LS_CAL_OFFSET), c.offset);
        EXPECT_EQ(Shown(IDC_LS_RELIEVE_VEL), c.relieve);
    }
    // The last case left the page in microsteps. The escape ends after B5 because the following s
    // is no hexadecimal digit.
    EXPECT_EQ(Shown(IDC_LS_CAL_OFFSET_UNIT), "\xB5steps");
}

// No change of page is needed here, unlike for the offset: the field writes CalBSpeed while it is
// edited. Pitch 2 and gear 1 in mm give the factor 0.02, so 0.5 is stored as 0.5 / 0.02 = 25, and
// the comma counts as a decimal point.
TEST_F(LimitSwitchPageTest, TheRelieveVelocityIsStoredAsItIsTyped) {
    AxisSettings& y = AxisSettingsTable[1];
    y.Pitch = 2;
    y.Gear = 1;
    y.Dimension = 2;
    ShowAxis(1);
    Type(Field(IDC_LS_RELIEVE_VEL), "0,5");
    EXPECT_DOUBLE_EQ(y.CalBSpeed, 0.5 / 0.02);
    Type(Field(IDC_LS_RELIEVE_VEL), "0.00005");
    EXPECT_DOUBLE_EQ(y.CalBSpeed, 25) << "0.0001 or less is ignored";
}

TEST_F(LimitSwitchPageTest, AZeroPitchKeepsTheRelieveVelocityFinite) {
    AxisSettings& y = AxisSettingsTable[1];
    y.CalBSpeed = 50;
    ShowAxis(1);
    // With pitch 0 the factor is 0 and the division by it would give infinity, so the typed value
    // is dropped and 50 stays. The pitch is cleared after the page is shown, which means the edit
    // has to look at the current record.
    y.Pitch = 0;
    Type(Field(IDC_LS_RELIEVE_VEL), "2");
    EXPECT_DOUBLE_EQ(y.CalBSpeed, 50);
}

// The velocity typed on X is converted with each axis's own pitch and gear. For 2 mm/s, X and A
// get 2 / 0.01 = 200, Y with pitch 2 gets 2 / 0.02 = 100, and Z without a ratio keeps its 50.
TEST_F(LimitSwitchPageTest, BelowFirmware1504OnlyTheXPageSetsTheRelieveVelocityOfEveryAxis) {
    ReconnectTo(OfModel("FENLO-PCIE", 1.50));
    for (AxisSettings& r : AxisSettingsTable) {
        r.Pitch = 1;
        r.Gear = 1;
        r.Dimension = 2;
        // Extended mode can disable the relieve field, as a case in GatesAtTheirThresholds shows,
        // so it is off here.
        r.ExtMode = 0;
        r.CalBSpeed = 50;
    }
    AxisSettingsTable[1].Pitch = 2;
    AxisSettingsTable[2].Gear = 0;  // no ratio: left alone
    ShowAxis(1);
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_LS_RELIEVE_VEL)));
    ShowAxis(0);
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_LS_RELIEVE_VEL)));
    Type(Field(IDC_LS_RELIEVE_VEL), "2");
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].CalBSpeed, 200);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].CalBSpeed, 100);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].CalBSpeed, 50);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[3].CalBSpeed, 200);
}

// CAL mode opens from 1.316 or with feature bit 0x10000. The CalVel fields need extended mode
// together with new enough firmware (1.4 passes, 1.318 does not) or bit 0x1000. The relieve field
// is closed at 1.4 in extended mode, yet open at 1.3 on X in the same mode; on Y it is closed at
// 1.3 and open at 1.504.
TEST_F(LimitSwitchPageTest, GatesAtTheirThresholds) {
    const struct {
        const char* name;
        const char* model;  // "": an old controller, which counts as firmware 1.0
        double firmware;
        int extMode;
        int axis;
        int control;
        bool enabled;
    } cases[] = {
        {"CAL mode below 1.316", "FENLO-PCIE", 1.315, 0, 0, IDC_LS_CAL_MODE, false},
        {"CAL mode at 1.316", "FENLO-PCIE", 1.316, 0, 0, IDC_LS_CAL_MODE, true},
        {"CAL mode of type 1", "", 2.0, 0, 0, IDC_LS_CAL_MODE, false},
        {"CAL mode with bit 0x10000", "FENLO-I", 1.0, 0, 0, IDC_LS_CAL_MODE, true},
        {"CalVel with extended mode at 1.4", "FENLO-PCIE", 1.4, 1, 0, IDC_LS_CAL_VEL1, true},
        {"relieve with extended mode at 1.4", "FENLO-PCIE", 1.4, 1, 0, IDC_LS_RELIEVE_VEL, false},
        {"CalVel at 1.318", "FENLO-PCIE", 1.318, 1, 0, IDC_LS_RM_VEL2, false},
        {"relieve at 1.3 on X", "FENLO-PCIE", 1.3, 1, 0, IDC_LS_RELIEVE_VEL, true},
        {"relieve at 1.3 on Y", "FENLO-PCIE", 1.3, 1, 1, IDC_LS_RELIEVE_VEL, false},
        {"relieve at 1.504 on Y", "FENLO-PCIE", 1.504, 0, 1, IDC_LS_RELIEVE_VEL, true},
        {"CalVel with bit 0x1000", "FENLO-C", 1.0, 1, 2, IDC_LS_CAL_VEL2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReconnectTo(OfModel(c.model, c.firmware));
        // Extended mode is set in the record of axis 0 even when another axis is shown: the last
        // case opens a CalVel field on Z through it.
        AxisSettingsTable[0].ExtMode = c.extMode;
        ShowAxis(c.axis);
        Refresh();
        // IsWindowEnabled returns any nonzero value for an enabled window, hence the comparison
        // with FALSE before it meets a bool.
        EXPECT_EQ(IsWindowEnabled(Field(c.control)) != FALSE, c.enabled);
    }
}

// The label opens only above 1.526: at exactly that firmware it is disabled, at 1.5261 enabled.
// The mark depends on what wrote it last, since a language change leaves "CAL" and a click "CAL!"
// for the same CalRequired of 1.
TEST_F(LimitSwitchPageTest, CalRequiredMarkAndItsFirmwareGate) {
    ReconnectTo(OfModel("FENLO-PCIE", 1.526));
    AxisSettingsTable[0].CalRequired = 1;
    ProgramSettings.Language = kLanguageGerman;  // a language change sets the mark
    ShowAxis(0);
    EXPECT_EQ(Shown(IDC_LS_CAL_MARK), "CAL");
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_LS_CAL_REQUIRED_LABEL)));
    // Two clicks take CalRequired to 0 and back to 1, so the mark checked next was written by a
    // click while the setting is the same as before.
    Click(Field(IDC_LS_CAL_REQUIRED));
    Click(Field(IDC_LS_CAL_REQUIRED));
    EXPECT_EQ(Shown(IDC_LS_CAL_MARK), "CAL!");
    EXPECT_EQ(AxisSettingsTable[0].CalRequired, 1);
    ReconnectTo(OfModel("FENLO-PCIE", 1.5261));
    ProgramSettings.Language = kLanguageEnglish;
    ShowAxis(0);
    Refresh();
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_LS_CAL_REQUIRED_LABEL)));
}

TEST_F(LimitSwitchPageTest, TheSwapAsksFirstAndOnlyInServiceMode) {
    ShowAxis(1);
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_LS_SWAP)));
    // Service mode needs a restart of the program, so the record is filled and the page shown
    // again afterwards.
    RestartInServiceMode(true);
    AxisSettingsTable[1].LimitSwDirection = 0;
    ShowAxis(1);
    Refresh();
    ASSERT_TRUE(IsWindowEnabled(Field(IDC_LS_SWAP)));
    // The answer is set before the click, because the box opens inside the click's handling.
    // Cancel must take back the check mark that the click itself has set and leave the direction
    // at 0.
    win32test::AnswerMessageBox(IDCANCEL);
    Click(Field(IDC_LS_SWAP));
    EXPECT_FALSE(IsChecked(Field(IDC_LS_SWAP)));
    EXPECT_EQ(AxisSettingsTable[1].LimitSwDirection, 0);
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Swap Endswitch Assignment");
    win32test::AnswerMessageBox(IDOK);
    Click(Field(IDC_LS_SWAP));
    EXPECT_EQ(AxisSettingsTable[1].LimitSwDirection, 1);
}

TEST_F(LimitSwitchPageTest, EditLimitsAndTheSoftLimitsLabelOpenTheDialog) {
    ShowAxis(0);
    for (int opener : {IDC_LS_EDIT_LIMITS, IDC_LS_SOFT_LIMIT_LABEL}) {
        // Dialogs() keeps adding up over the test, so each opener is measured against the count
        // before its click.
        const std::size_t before = win32test::Dialogs().size();
        win32test::RunDialog([](HWND dialog) { win32test::Click(win32test::Control(dialog, IDCANCEL)); });
        Click(Field(opener));
        const auto dialogs = win32test::Dialogs();
        ASSERT_EQ(dialogs.size(), before + 1) << opener;
        EXPECT_EQ(dialogs.back().request.templateId, IDD_SOFT_LIMITS);
        EXPECT_EQ(dialogs.back().request.caption, "Soft Limits:");
    }
}

TEST_F(LimitSwitchPageTest, StoringTakesWhatThePageShows) {
    ShowAxis(3);
    Click(Field(IDC_LS_NO_SET_LIMIT));
    Type(Field(IDC_LS_CAL_OFFSET), "1,25");
    Type(Field(IDC_LS_TIMEOUT), "30");
    win32test::PickComboItem(Field(IDC_LS_CAL_MODE), 2);
    // Leaving the page is what stores the fields; the record is read only after this.
    SelectSlot(kFirstLimitSwitchSlot);
    const AxisSettings& a = AxisSettingsTable[3];
    EXPECT_EQ(a.NoSetLimit, 1);
    EXPECT_DOUBLE_EQ(a.CalibOffset, 1.25);
    EXPECT_EQ(a.CalTimeout, 30);
    EXPECT_EQ(a.CalMode, 2);
}

TEST_F(LimitSwitchPageTest, WriteSendsAndTheJumpGoesBackToTheAxesPage) {
    ShowAxis(2);
    Type(Field(IDC_LS_CAL_VEL1), "4");
    // The flag of axis 0 counts for Z's velocities too, as in the last gate case.
    AxisSettingsTable[0].ExtMode = 1;
    Click(Field(IDC_LS_WRITE));
    EXPECT_TRUE(ReceivedLineStarting("!calvel z"));
    // The jump has to carry the axis along: Z, index 2, stays selected on the Axes page.
    Click(Field(IDC_LS_TO_AXIS));
    EXPECT_EQ(ShownPage(), &AxesPage);
    EXPECT_EQ(ControllerState.SelectedAxis, 2);
}

TEST_F(LimitSwitchPageTest, CaptionsFollowTheTextTableInEveryLanguage) {
    const std::pair<int, int> captions[] = {
        {IDC_LS_CAL_SWITCH_LABEL, 42}, {IDC_LS_RM_SWITCH_LABEL, 43},  {IDC_LS_CAL_REQUIRED, 26},
        {IDC_LS_CAL_OFFSET_LABEL, 47}, {IDC_LS_SOFT_LIMIT_LABEL, 49}, {IDC_LS_EDIT_LIMITS, 54},
        {IDC_LS_RELIEVE_LABEL, 53},    {IDC_LS_TO_AXIS, 20},          {IDC_LS_READ, 7},
    };
    ShowAxis(0);
    for (int language : {kLanguageGerman, kLanguageFrench}) {
        SCOPED_TRACE(language);
        ProgramSettings.Language = language;
        Refresh();
        // The table is flat, one block of kAxisSetupTextsCount entries per language, so a caption
        // lies at its language's block start plus its entry number.
        for (const auto& [id, entry] : captions)
            EXPECT_EQ(Shown(id), AxisSetupTexts[language * kAxisSetupTextsCount + entry]) << id;
    }
    // ProgramSettings is global, so the last language of the loop is not left in it.
    ProgramSettings.Language = kLanguageEnglish;
}

// Puts the picture support on top of the page's own fixture, so ShowAxis and Field remain usable.
class LimitSwitchPicture : public PictureFixture<LimitSwitchPageTest> {};

TEST_F(LimitSwitchPicture, ThePageWithAPullDownSwitchIsKeptAsAPng) {
    AxisSettingsTable[0].LimitSw0Active = 1;
    AxisSettingsTable[0].LimitSw0Type = 0;
    AxisSettingsTable[0].LimitSw0Polarity = 1;
    ShowAxis(0);
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("limit-switches-page.png")));
    // The pull-down resistor sits low in the picture, its orange inside its frame.
    EXPECT_EQ(PixelIn(canvas, Field(IDC_LS_CAL_PICTURE), 13, 30), RGB(224, 128, 0));
    // A point higher in the same column must be white: a resistor drawn at the top, or a picture
    // filled with orange, fails here.
    EXPECT_EQ(PixelIn(canvas, Field(IDC_LS_CAL_PICTURE), 13, 8), RGB(255, 255, 255));
}

}  // namespace
}  // namespace setup_test
