// The Axes page: what it shows of a record, what it stores, the live Gear/Pitch
// rescaling, the unit change, the firmware gates, the actions and the captions.
#include "AxesPageFixture.h"

#include "velquin/settings/ProgramSettings.h"
#include "velquin/support/SentBesidesPolls.h"
#include "velquin/texts/TextTables.h"

#include <vector>

namespace setup_test {
namespace {

using AxesPageTest = AxesPageFixture;

// Follows one value from the page to the controller, through the INI file over a restart of the
// program, and back from the controller. The typed comma counts as a decimal point, and the
// display shows three decimals.
TEST_F(AxesPageTest, AYVelocityIsWrittenSurvivesARestartAndReadsBackTheSame) {
    ShowAxis(1);
    Type(Field(IDC_AXIS_VEL), "12,5");
    Click(Field(IDC_AXIS_WRITE));
    EXPECT_DOUBLE_EQ(controller->Number("vel", 1), 12.5);
    // The action controls are check boxes that stay checked while their action runs, so an
    // unchecked box means that it has ended.
    EXPECT_FALSE(IsChecked(Field(IDC_AXIS_WRITE)));

    Close();
    BeforeStart();
    Start();
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Vel, 12.5) << "from the INI file";
    ConnectController();
    // Overwritten so that the 12.5 below has to come from the controller and cannot be the value
    // loaded from the INI file.
    AxisSettingsTable[1].Vel = 1;
    ShowAxis(1);
    Click(Field(IDC_AXIS_READ));
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Vel, 12.5);
    EXPECT_EQ(Shown(IDC_AXIS_VEL), "12.500");
}

// A typo is never a motor current of 0: the box names the field in the user's
// language, nothing is sent, and the record keeps its value when the page goes.
TEST_F(AxesPageTest, AValueTypedAsLettersIsNamedAndNotSent) {
    // The German literal is split after \xFC because the b that follows is a hexadecimal digit and
    // would otherwise become part of the escape.
    const struct {
        int language;
        const char* message;
    } cases[] = {
        {kLanguageEnglish,
         "\"abc\" in the field \"Motor Current (Y)\" is not a number.\n\nThe value was not taken and nothing was "
         "sent."},
        {kLanguageGerman,
         "\"abc\" im Feld \"Motorstrom (Y)\" ist keine Zahl.\n\nDer Wert wurde nicht \xFC"
         "bernommen, nichts wurde gesendet."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ProgramSettings.Language = c.language;
        AxisSettingsTable[1].MotorCurrent = 1.25;
        ShowAxis(1);
        controller->ClearCommandLog();
        // Takes away the messages of the previous round, so that the count below covers this one.
        NewMessages();
        Type(Field(IDC_AXIS_MOTOR_CURRENT), "abc");
        win32test::AnswerMessageBox(IDOK);
        Click(Field(IDC_AXIS_WRITE));
        const auto messages = NewMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_TRUE(SentBesidesPolls(*controller).empty()) << "nothing is sent";
        EXPECT_FALSE(IsChecked(Field(IDC_AXIS_WRITE)));
        // The focus goes back to the field in question, so the user can correct it directly.
        EXPECT_EQ(GetFocus(), Field(IDC_AXIS_MOTOR_CURRENT));

        ShowAxis(0);  // the page stores the Y record as it goes
        // The field still holds "abc" when the page goes. Storing skips it and the record keeps
        // 1.25.
        EXPECT_DOUBLE_EQ(AxisSettingsTable[1].MotorCurrent, 1.25);
    }
}

TEST_F(AxesPageTest, StoreInControllerCancelledSendsNothing) {
    ShowAxis(0);
    Type(Field(IDC_AXIS_VEL), "7");
    win32test::AnswerMessageBox(IDCANCEL);
    Click(Field(IDC_AXIS_STORE));
    const auto messages = NewMessages();
    ASSERT_FALSE(messages.empty());
    // The last message is the one compared, since others may have come up earlier in the test.
    EXPECT_EQ(messages.back().text, "Caution: Previous Controller Settings will be overwritten!");
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
    // The page is stored into the record whatever the answer to the box is; Cancel holds back the
    // sending.
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].Vel, 7.0) << "the page was stored all the same";
    EXPECT_FALSE(IsChecked(Field(IDC_AXIS_STORE)));
}

TEST_F(AxesPageTest, StoreInControllerSendsAndSaves) {
    ShowAxis(2);
    Type(Field(IDC_AXIS_MOTOR_STEPS), "400");
    win32test::AnswerMessageBox(IDOK);
    Click(Field(IDC_AXIS_STORE));
    EXPECT_TRUE(ReceivedLine("!save"));
    // After the restart the controller has what was saved, so 400 confirms the storing and not
    // just the sending.
    controller->Restart();
    EXPECT_EQ(controller->Number("motorsteps", 2), 400);
}

TEST_F(AxesPageTest, APressedActionBoxKeepsTheOthersFromActing) {
    ShowAxis(0);
    // BM_SETCHECK sets the check mark without the notification of a click. Read thus looks pressed
    // while its action does not run, and the click on Write must then clear its own box and do
    // nothing.
    SendMessage(Field(IDC_AXIS_READ), BM_SETCHECK, BST_CHECKED, 0);
    Click(Field(IDC_AXIS_WRITE));
    EXPECT_FALSE(IsChecked(Field(IDC_AXIS_WRITE)));
    EXPECT_TRUE(SentBesidesPolls(*controller).empty());
}

TEST_F(AxesPageTest, WithoutAConnectionTheActionsAreDisabled) {
    DisconnectAndWorkOffline();
    ShowAxis(0);
    for (int id : {IDC_AXIS_READ, IDC_AXIS_WRITE, IDC_AXIS_STORE}) EXPECT_FALSE(IsWindowEnabled(Field(id))) << id;
}

// One value put into a record and the text its control should show. The member set is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct DisplayCase {
    const char* what;
    void (*set)(AxisSettings&);
    int control;
    const char* shown;
};

TEST_F(AxesPageTest, NumbersAreShownWithTheirDecimals) {
    const DisplayCase cases[] = {
        {"Vel 123.4567", [](AxisSettings& r) { r.Vel = 123.4567; }, IDC_AXIS_VEL, "123.457"},
        {"Vel 0.05", [](AxisSettings& r) { r.Vel = 0.05; }, IDC_AXIS_VEL, "0.050"},
        {"Vel 0.00001", [](AxisSettings& r) { r.Vel = 0.00001; }, IDC_AXIS_VEL, "0.00001"},
        {"Vel 0.00012345", [](AxisSettings& r) { r.Vel = 0.00012345; }, IDC_AXIS_VEL, "0.000123"},
        {"Accel 0.05", [](AxisSettings& r) { r.Accel = 0.05; }, IDC_AXIS_ACCEL, "0.05"},
        {"Accel 1.5", [](AxisSettings& r) { r.Accel = 1.5; }, IDC_AXIS_ACCEL, "1.50"},
        {"Accel 2500", [](AxisSettings& r) { r.Accel = 2500; }, IDC_AXIS_ACCEL, "2500"},
        {"StopAccel 0.05", [](AxisSettings& r) { r.StopAccel = 0.05; }, IDC_AXIS_STOP_ACCEL, "0.0500"},
        {"StopAccel 1000", [](AxisSettings& r) { r.StopAccel = 1000; }, IDC_AXIS_STOP_ACCEL, "1000"},
        {"Gear 1", [](AxisSettings& r) { r.Gear = 1; }, IDC_AXIS_GEAR, "1.000"},
        {"Pitch 0.5", [](AxisSettings& r) { r.Pitch = 0.5; }, IDC_AXIS_PITCH, "0.500"},
        {"BackLash 0", [](AxisSettings& r) { r.BackLash = 0; }, IDC_AXIS_BACKLASH, "0.0"},
        {"MaxCurrent -1", [](AxisSettings& r) { r.MaxCurrent = -1; }, IDC_AXIS_MAX_CURRENT, ""},
        {"MaxCurrent 2.5", [](AxisSettings& r) { r.MaxCurrent = 2.5; }, IDC_AXIS_MAX_CURRENT, "Max. Cur: 2.50 A"},
        {"Active -1", [](AxisSettings& r) { r.Active = -1; }, IDC_AXIS_ACTIVE_CODE, "[-1]"},
        {"MotorCurrent 1.25", [](AxisSettings& r) { r.MotorCurrent = 1.25; }, IDC_AXIS_MOTOR_CURRENT, "1.25"},
        {"SecVel 2", [](AxisSettings& r) { r.SecVel = 2; }, IDC_AXIS_SEC_VEL, "2.000"},
    };
    ShowAxis(1);
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is put back after each case, so that every case changes one field of the same
        // starting record.
        const AxisSettings saved = AxisSettingsTable[1];
        c.set(AxisSettingsTable[1]);
        // A change to the record does not reach the controls by itself; the page has to show it
        // again.
        Refresh();
        EXPECT_EQ(Shown(c.control), c.shown);
        AxisSettingsTable[1] = saved;
    }
}

TEST_F(AxesPageTest, StoringTakesWhatThePageShows) {
    ShowAxis(1);
    Type(Field(IDC_AXIS_ACCEL), "1,25");
    Type(Field(IDC_AXIS_REDUCTION), "55");
    // Letters in one field do not stop the storing of the others: BackLash is 0.0 afterwards, and
    // the comma number, the check box and the list selection are taken.
    Type(Field(IDC_AXIS_BACKLASH), "abc");
    Click(Field(IDC_AXIS_DIRECTION));
    win32test::PickComboItem(Field(IDC_AXIS_MODULO), 2);
    SelectSlot(kFirstAxisSlot);  // hiding the Y page stores it
    const AxisSettings& y = AxisSettingsTable[1];
    EXPECT_DOUBLE_EQ(y.Accel, 1.25);
    EXPECT_EQ(y.CurrentReduction, 55);
    EXPECT_DOUBLE_EQ(y.BackLash, 0.0);
    EXPECT_EQ(y.AxisDirection, 1);
    EXPECT_EQ(y.ModuloMode, 2);
}

TEST_F(AxesPageTest, AListWithoutSelectionLeavesItsFieldAlone) {
    // Neither 5 nor 9 has an item in its list, so both lists show no selection. Hiding the page
    // must then leave the numbers as they are and not store CB_ERR, which is -1.
    AxisSettingsTable[1].Active = 5;
    AxisSettingsTable[1].ModuloMode = 9;
    ShowAxis(1);
    EXPECT_EQ(Selection(Field(IDC_AXIS_ACTIVE)), CB_ERR);
    EXPECT_EQ(Selection(Field(IDC_AXIS_MODULO)), CB_ERR);
    SelectSlot(kFirstAxisSlot);
    EXPECT_EQ(AxisSettingsTable[1].Active, 5);
    EXPECT_EQ(AxisSettingsTable[1].ModuloMode, 9);
}

// These values apply to the whole controller, so the pages of the other axes show them disabled
// and do not store them. The X page does store them, and copies ExtMode into the record of every
// axis.
TEST_F(AxesPageTest, OnlyTheXPageEditsTheControllerWideValues) {
    ShowAxis(2);
    for (int id : {IDC_AXIS_EXT_MODE, IDC_AXIS_MOVE_DELAY, IDC_AXIS_MOVE_PAUSE, IDC_AXIS_USTEPS})
        EXPECT_FALSE(IsWindowEnabled(Field(id))) << id;
    for (AxisSettings& r : AxisSettingsTable) r.ExtMode = 0;
    // Changed behind the page while it is on screen, so the control no longer matches the record.
    // If the Z page stored this field on leaving, the 1 would be overwritten.
    AxisSettingsTable[2].ExtMode = 1;
    SelectSlot(kFirstAxisSlot);  // stores Z, shows X
    EXPECT_EQ(AxisSettingsTable[2].ExtMode, 1) << "Z left its own value";
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_AXIS_EXT_MODE)));
    Click(Field(IDC_AXIS_EXT_MODE));
    Type(Field(IDC_AXIS_MOVE_DELAY), "30");
    SelectSlot(kFirstAxisSlot + 1);
    // Leaving the X page stores it. The records had 0 except for Z, so the 1 in all of them comes
    // from the click on X.
    for (const AxisSettings& r : AxisSettingsTable) EXPECT_EQ(r.ExtMode, 1);
    // The delay is kept once in ControllerState and not in the axis records.
    EXPECT_EQ(ControllerState.MoveDelay, 30);
}

// A connected controller and whether one control of the X page is enabled with it.
struct GateCase {
    const char* name;
    const char* model;  // "": an old controller, which counts as firmware 1.0
    double firmware;
    int control;
    bool enabled;
};

// The cases lie on both sides of each limit because the comparisons differ: modulo and backlash
// need more than 1.525 and 1.402, while eco move and secure velocity start at exactly 1.5698 and
// 1.14. An old controller counts as 1.0 even when the case gives 2.0, so its secure velocity stays
// off. FENLO-C and FENLO-I get it at firmware 1.0 through their feature bits.
TEST_F(AxesPageTest, FirmwareGatesAtTheirThresholds) {
    const GateCase cases[] = {
        {"modulo at 1.525", "FENLO-PCIE", 1.525, IDC_AXIS_MODULO, false},
        {"modulo at 1.5251", "FENLO-PCIE", 1.5251, IDC_AXIS_MODULO, true},
        {"modulo label at 1.525", "FENLO-PCIE", 1.525, IDC_AXIS_MODULO_LABEL, false},
        {"eco move below 1.5698", "FENLO-PCIE", 1.5697, IDC_AXIS_ECO_MOVE, false},
        {"eco move at 1.5698", "FENLO-PCIE", 1.5698, IDC_AXIS_ECO_MOVE, true},
        {"backlash at 1.402", "FENLO-PCIE", 1.402, IDC_AXIS_BACKLASH, false},
        {"backlash above 1.402", "FENLO-PCIE", 1.4021, IDC_AXIS_BACKLASH, true},
        {"secure velocity below 1.14", "FENLO-PCIE", 1.139, IDC_AXIS_SEC_VEL, false},
        {"secure velocity at 1.14", "FENLO-PCIE", 1.14, IDC_AXIS_SEC_VEL, true},
        {"secure velocity of type 1", "", 2.0, IDC_AXIS_SEC_VEL, false},
        {"secure velocity with bit 0x1000", "FENLO-C", 1.0, IDC_AXIS_SEC_VEL, true},
        {"secure velocity with bit 0x10000", "FENLO-I", 1.0, IDC_AXIS_SEC_VEL, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReconnectTo(OfModel(c.model, c.firmware));
        ShowAxis(0);
        // IsWindowEnabled returns a BOOL, where any nonzero value means enabled, so it is turned
        // into a bool before the comparison.
        EXPECT_EQ(IsWindowEnabled(Field(c.control)) != FALSE, c.enabled);
    }
}

// CalBSpeed * Pitch / Gear stays the same while a factor is typed. It is 50 * 2 / 2 = 50 at first;
// with gear 4 the speed becomes 100, as 100 * 2 / 4 = 50, and with pitch 4 it returns to 50. The
// records change on typing, without the page being hidden or an action clicked.
TEST_F(AxesPageTest, TypingGearOrPitchKeepsTheRelieveVelocityInLengthUnits) {
    AxisSettingsTable[0].Gear = 2;
    AxisSettingsTable[0].Pitch = 2;
    AxisSettingsTable[0].CalBSpeed = 50;
    ShowAxis(0);
    Type(Field(IDC_AXIS_GEAR), "4");
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].CalBSpeed, 100);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].Gear, 4);
    Type(Field(IDC_AXIS_PITCH), "4");
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].CalBSpeed, 50);
    // A field is often empty or 0 for a moment while a new number is typed. Rescaling with that
    // would divide by zero or wipe out the speed, so such input is passed over and the last usable
    // gear stays in the record.
    Type(Field(IDC_AXIS_PITCH), "");
    Type(Field(IDC_AXIS_PITCH), "0");
    Type(Field(IDC_AXIS_GEAR), "0");
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].CalBSpeed, 50) << "empty and zero change nothing";
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].Gear, 4);
}

// Filling the gear field counts as a change of its text, like typing. The rounded "1.000"
// therefore goes back into the record, and CalBSpeed is rescaled by 1 / 1.0000004 to about
// 49.99998.
TEST_F(AxesPageTest, ShowingAGearWithMoreDecimalsStoresTheShownValue) {
    AxisSettingsTable[1].Gear = 1.0000004;
    AxisSettingsTable[1].CalBSpeed = 50;
    ShowAxis(1);
    EXPECT_EQ(Shown(IDC_AXIS_GEAR), "1.000");
    EXPECT_DOUBLE_EQ(AxisSettingsTable[1].Gear, 1.0);
    // Compared with a small tolerance, since the order of multiplying and dividing can change the
    // last digits.
    EXPECT_NEAR(AxisSettingsTable[1].CalBSpeed, 50 / 1.0000004, 1e-12);
}

TEST_F(AxesPageTest, AUnitChangeConvertsTheLengthSettings) {
    // A reference into the table, so the checks below see what the page writes into the record.
    AxisSettings& x = AxisSettingsTable[0];
    x.Dimension = 2;
    x.CalibOffset = 1.5;
    x.TargetWindow = 0.002;
    ShowAxis(0);
    win32test::PickComboItem(Field(IDC_AXIS_UNIT), 1);
    win32test::Pump();
    EXPECT_EQ(x.Dimension, 1);
    // Going from unit 2 to unit 1 multiplies the lengths by 1000: 1.5 becomes 1500 and 0.002
    // becomes 2.
    EXPECT_DOUBLE_EQ(x.CalibOffset, 1500);
    EXPECT_DOUBLE_EQ(x.TargetWindow, 2);
    EXPECT_EQ(Shown(IDC_AXIS_UNIT_CODE), "[1]");

    win32test::PickComboItem(Field(IDC_AXIS_UNIT), 3);
    win32test::Pump();
    EXPECT_EQ(Shown(IDC_AXIS_VEL_UNIT), "deg/s");
    // \xB2 is the raised 2 in the Windows Western code page.
    EXPECT_EQ(Shown(IDC_AXIS_ACCEL_UNIT), "deg/s\xB2");
}

TEST_F(AxesPageTest, UnitNineIsRefusedBelowFirmware1279) {
    ReconnectTo(OfModel("FENLO-PCIE", 1.278));
    AxisSettingsTable[0].Dimension = 2;
    AxisSettingsTable[0].CalibOffset = 3;
    ShowAxis(0);
    win32test::PickComboItem(Field(IDC_AXIS_UNIT), 9);
    win32test::Pump();
    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Controller version does not support this Feature!");
    // After the refusal the list returns to the former unit, and the offset stays 3 because no
    // conversion has taken place.
    EXPECT_EQ(Selection(Field(IDC_AXIS_UNIT)), 2);
    EXPECT_EQ(AxisSettingsTable[0].Dimension, 2);
    EXPECT_DOUBLE_EQ(AxisSettingsTable[0].CalibOffset, 3);

    // The limit belongs to the accepted side: with 1.279 exactly, unit 9 is taken without a
    // message.
    ReconnectTo(OfModel("FENLO-PCIE", 1.279));
    ShowAxis(0);
    win32test::PickComboItem(Field(IDC_AXIS_UNIT), 9);
    win32test::Pump();
    EXPECT_TRUE(NewMessages().empty());
    EXPECT_EQ(AxisSettingsTable[0].Dimension, 9);
}

TEST_F(AxesPageTest, DefaultsResetTheWholeRecord) {
    AxisSettingsTable[2].Vel = 99;
    AxisSettingsTable[2].LimitMax = 5;
    ShowAxis(2);
    Click(Field(IDC_AXIS_DEFAULTS));
    EXPECT_EQ(Shown(IDC_AXIS_VEL), "10.000");
    // Checked in the record and not through a control: the button resets the limit along with the
    // velocity, here for the Z axis that is on screen.
    EXPECT_DOUBLE_EQ(AxisSettingsTable[2].LimitMax, 1000);
    EXPECT_EQ(Shown(IDC_AXIS_TITLE), "Axis Setup Z");
}

TEST_F(AxesPageTest, TheLimitsButtonShowsTheSameAxisLimitSwitchesPage) {
    ShowAxis(2);
    Click(Field(IDC_AXIS_TO_LIMITS));
    EXPECT_EQ(ShownPage(), &LimitSwitchPage);
    // The axis is handed over in SelectedAxis, so the limit switch page opens for Z as well.
    EXPECT_EQ(ControllerState.SelectedAxis, 2);
}

TEST_F(AxesPageTest, ListsAreRefilledOnlyAfterALanguageChange) {
    ShowAxis(0);
    HWND units = Field(IDC_AXIS_UNIT);
    EXPECT_EQ(win32test::ComboItems(units).back(), "mm + mm vel");
    // Removing an item marks the list: if the page filled it again, the item would be back. After
    // a refresh in the same language it is still gone, and after the change to German the list has
    // its ten items again.
    SendMessage(units, CB_DELETESTRING, 0, 0);
    const auto shortened = win32test::ComboItems(units);
    Refresh();
    EXPECT_EQ(win32test::ComboItems(units), shortened) << "same language: kept";
    ProgramSettings.Language = kLanguageGerman;
    Refresh();
    EXPECT_EQ(win32test::ComboItems(units).size(), 10u);
    ProgramSettings.Language = kLanguageEnglish;
}

TEST_F(AxesPageTest, CaptionsFollowTheTextTableInEveryLanguage) {
    // Pairs of a control and its entry in a language block of AxisSetupTexts. For entry 21 the
    // text is read at language * kAxisSetupTextsCount + 21.
    const std::pair<int, int> captions[] = {
        {IDC_AXIS_ACTIVE_LABEL, 21}, {IDC_AXIS_UNIT_LABEL, 23}, {IDC_AXIS_VEL_LABEL, 30},    {IDC_AXIS_READ, 7},
        {IDC_AXIS_WRITE, 10},        {IDC_AXIS_STORE, 11},      {IDC_AXIS_COPY, 9},          {IDC_AXIS_TO_LIMITS, 19},
        {IDC_AXIS_DIRECTION, 28},    {IDC_AXIS_EXT_MODE, 50},   {IDC_AXIS_USTEPS_LABEL, 41},
    };
    ShowAxis(0);
    for (int language : {kLanguageGerman, kLanguageFrench}) {
        SCOPED_TRACE(language);
        ProgramSettings.Language = language;
        Refresh();
        for (const auto& [id, entry] : captions)
            EXPECT_EQ(Shown(id), std::string(AxisSetupTexts[language * kAxisSetupTextsCount + entry])) << id;
        const auto modes = win32test::ComboItems(Field(IDC_AXIS_MODULO));
        ASSERT_EQ(modes.size(), 5u);
        // The modulo list is filled from the same table, with entry 63 as its first item, so the
        // items change with the language too.
        EXPECT_EQ(modes[0], std::string(AxisSetupTexts[language * kAxisSetupTextsCount + 63]));
    }
    // ProgramSettings is shared by the whole program, so the language is set back at the end.
    ProgramSettings.Language = kLanguageEnglish;
}

}  // namespace
}  // namespace setup_test
